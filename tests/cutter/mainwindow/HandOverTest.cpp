// A file handed over by a later start while the window is busy with what the
// user started waits for it, then opens; the last one handed over wins.
#include "WindowFixture.h"
#include "cutter/markers/MovieWin.h"
#include "platform/testing/UserClick.h"

#include <functional>

namespace cutter_test {

using platform::testing::clickLikeUser;
using platform::testing::pumpUntil;
namespace {

const SoundSpec kShort{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2};

class HandOverTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"First.wav", "Second.wav", "Third.wav"})
      writeSound(scratch / name, kShort);
  }

  void handOver(const char* name) { app().takeLaterStart({(scratch / name).string()}); }
  std::string path(const char* name) const { return (scratch / name).string(); }
  bool opened(const char* name) {
    return win().sourceFile && win().sourceFile.NativePath() == path(name) &&
           win().FilenameField->Text() == name;
  }
};

TEST_F(HandOverTest, FilesHandedOverDuringASplitAndItsClosingBoxOpenOnceItIsAnswered) {
  handOver("First.wav");
  ASSERT_TRUE(opened("First.wav"));
  dialogs.answerWith([this](const platform::DialogRequest& request) {
    EXPECT_EQ(request.text, ".AIFF file split complete.");
    handOver("Third.wav");
    EXPECT_TRUE(opened("First.wav")) << "opened under the box";
    return platform::DialogAnswer::Button(0);
  });
  clickLikeUser(*win().PBMake);
  ASSERT_TRUE(win().isSplitting());
  handOver("Second.wav");
  EXPECT_TRUE(opened("First.wav")) << "the running split keeps its source";
  EXPECT_EQ(win().fileWaitingToOpen().NativePath(), path("Second.wav"));

  ASSERT_TRUE(pumpUntil([this] { return opened("Third.wav"); }, 120000));
  EXPECT_FALSE(win().fileWaitingToOpen());
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "First_Split_1" / "First_01.AIFF"));
  EXPECT_EQ(messages(), QStringList{".AIFF file split complete."});
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_EQ(win().DurationField->Text(), "2 seconds.");
  makeAndWait();
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "Third_Split_2" / "Third_01.AIFF"));
}

// Ways the window waits for the user; each hands Second.wav over meanwhile.
class HandOverWhileBusy;
struct BusyCase {
  const char* name;
  std::function<void(HandOverWhileBusy&, const std::function<void()>& handOverSecond)> whileBusy;
};

class HandOverWhileBusy : public HandOverTest, public ::testing::WithParamInterface<BusyCase> {
 public:
  using HandOverTest::dialogs;
  using HandOverTest::opened;
  using HandOverTest::path;
  using HandOverTest::scratch;
  using HandOverTest::win;
};

TEST_P(HandOverWhileBusy, OpensTheFileOnceTheUserIsDone) {
  bool handedOver = false;
  GetParam().whileBusy(*this, [&] {
    handOver("Second.wav");
    handedOver = true;
    EXPECT_FALSE(opened("Second.wav")) << "opened while the window was busy";
  });
  ASSERT_TRUE(handedOver);
  EXPECT_TRUE(pumpUntil([this] { return opened("Second.wav"); }));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, HandOverWhileBusy,
    ::testing::Values(
        BusyCase{"OpenDialog",
                 [](HandOverWhileBusy& test, const std::function<void()>& handOverSecond) {
                   test.dialogs.answerWith([&](const platform::DialogRequest&) {
                     handOverSecond();
                     return platform::DialogAnswer::Cancelled();
                   });
                   clickLikeUser(*test.win().PBOpen);
                 }},
        BusyCase{"ErrorMessage",
                 [](HandOverWhileBusy& test, const std::function<void()>& handOverSecond) {
                   writeBytes(test.scratch / "broken.aif", "FORM");
                   test.dialogs.answerPath(QString::fromStdString(test.path("broken.aif")));
                   test.dialogs.answerWith([&](const platform::DialogRequest& request) {
                     EXPECT_EQ(request.text, "Error opening file");
                     handOverSecond();
                     return platform::DialogAnswer::Button(0);
                   });
                   clickLikeUser(*test.win().PBOpen);
                 }},
        BusyCase{"MarkerEditor",
                 [](HandOverWhileBusy& test, const std::function<void()>& handOverSecond) {
                   test.dialogs.answerPath(QString::fromStdString(test.path("First.wav")));
                   clickLikeUser(*test.win().PBOpen);
                   clickLikeUser(*test.win().PBView);
                   ASSERT_TRUE(cutter::MovieWin::exists());
                   handOverSecond();
                   // Still waiting after everything posted has run.
                   platform::testing::pumpEvents(50);
                   EXPECT_TRUE(test.opened("First.wav"));
                   clickLikeUser(*cutter::MovieWin::instance().PBClose);
                 }}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cutter_test
