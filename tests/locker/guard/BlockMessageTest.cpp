#include "GuardFixture.h"

#include "platform/ui/StaticText.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace guardtest {
namespace {

struct NameCase {
  const char* what;
  std::string name;
  bool shownWhole;
};

// Whatever the blocked application is called, the whole message shows inside
// the label's fixed frame: no line cut off at the bottom, no word at the side.
TEST_F(GuardTest, BlockMessageFitsItsFrameForEveryName) {
  for (const NameCase& c :
       {NameCase{"short", "Locked Tool", true},
        NameCase{"long, in words", "Talvenor Office Suite Spreadsheet Professional Edition 2026",
                 false},
        NameCase{"one long word", std::string(90, 'W'), false},
        NameCase{"many words", std::string(60, 'a') + std::string(" b c d e f g h i j k l m n"),
                 false}}) {
    state().blockedName = c.name;
    locker::LockedLaunchScreens::shared().raise();
    const platform::StaticText& label = *blockScreen()->message;
    const QString text = label.Text();
    EXPECT_TRUE(text.startsWith("Sorry, the application you have launched, ")) << c.what;
    EXPECT_TRUE(
        text.endsWith(", has been protected.\n\n"
                      "You are required to enter your password to continue."))
        << c.what;
    EXPECT_LE(label.heightForWidth(label.width()), label.height()) << c.what;
    const QFontMetrics metrics(label.font());
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      EXPECT_LE(metrics.horizontalAdvance(word), label.width())
          << c.what << ": " << word.toStdString();
    if (c.shownWhole) {
      EXPECT_TRUE(text.contains(QString::fromStdString(c.name))) << c.what;
    }
    blockScreen()->Close();
  }
}

}  // namespace
}  // namespace guardtest
