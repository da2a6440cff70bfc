#include "CoreFixture.h"

#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"

#include <new>
#include <stdexcept>

namespace {

using lockertest::CoreTest;

class ErrorHandlerTest : public CoreTest {};

// An error escaping a handler reaches the application object, which names the
// four known kinds, stays silent for the rest, and the program runs on.
TEST_F(ErrorHandlerTest, KnownKindsShowTheirMessageOthersNone) {
  struct Case {
    std::function<void()> fail;
    QString message;
  };
  const std::vector<Case> cases = {
      {[] { throw platform::OutOfBoundsException(); },
       "An Out Of Bounds Exception error has occurred, please report this to Talvenor Limited!"},
      {[] { throw std::bad_alloc(); },
       "An Out Of Memory Exception error has occurred, please report this to Talvenor Limited!"},
      {[] { throw platform::TypeMismatchException(); },
       "A Type Mismatch Exception error has occurred, please report this to Talvenor Limited!"},
      {[] { throw platform::StackOverflowException(); },
       "A Stack Overflow Exception error has occurred, please report this to Talvenor Limited!"},
      {[] { throw platform::NilObjectException(); }, {}},
      {[] { throw std::runtime_error("other"); }, {}},
      {[] { throw 42; }, {}},
  };
  for (const Case& c : cases) {
    platform::testing::DialogResponderScope scope;
    platform::guarded(c.fail);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(scope.texts().isEmpty());
    } else {
      EXPECT_EQ(scope.texts(), QStringList{c.message});
    }
  }
}

TEST_F(ErrorHandlerTest, EveryErrorCountsAsHandled) {
  EXPECT_TRUE(app.UnhandledException(platform::OutOfBoundsException()));
  EXPECT_TRUE(app.UnhandledException(std::logic_error("anything")));
  EXPECT_EQ(dialogs.texts().size(), 1);
}

}  // namespace
