// The video cutter's application object: start-up, its file types and the
// captions of the windows it shares with the sound cutter.
#include "Clips.h"
#include "VideoTestApp.h"
#include "cutter/aboutwindow/AboutWin.h"
#include "cutter/naming/FileTypes.h"
#include "cutter/prefswindow/PrefsWin.h"
#include "cutter/video/MainWin.h"
#include "cutter/video/Pictures.h"
#include "platform/files/FolderItem.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

namespace video_test {
namespace {

class AppStart : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    for (platform::Window* window : platform::Window::OpenWindows()) window->Close();
    platform::testing::pumpEvents(0);
    testApp().librariesPresent = true;
    std::remove(prefs().c_str());
  }
  static std::string prefs() { return testApp().prefsFilePath(); }
  static mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
};

TEST_F(AppStart, WithoutTheMovieLibrariesItSaysSoAndQuits) {
  testApp().librariesPresent = false;
  platform::testing::DialogResponderScope dialogs;
  EXPECT_EQ(testApp().run(), 0);
  EXPECT_EQ(dialogs.texts(),
            QStringList{"Apple's free QuickTime software must be installed for this application "
                        "to operate correctly!"});
  // Nothing else of the start-up ran: no settings file, no main window.
  EXPECT_FALSE(std::filesystem::exists(prefs()));
  EXPECT_FALSE(cutter::MainWin::exists());
}

TEST_F(AppStart, FirstRunWritesTheDefaultsAndLaterRunsKeepTheFilePrivate) {
  testApp().Open();
  ASSERT_TRUE(std::filesystem::exists(prefs()));
  EXPECT_EQ(testApp().settings().value().partLength, 60);
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().fileNaming), 1);
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().folderChoice), 1);
  EXPECT_EQ(int32_t(testApp().settings().value().includeDate), 1);
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().splitMode), 0);
  EXPECT_FALSE(testApp().settings().value().versionCheck);
  EXPECT_NE(modeOf(prefs()), 0600u);  // the new file stays as any new file is

  writeBytes(prefs(), "\n\n\n" + prefs() + "\nClips\n\n12.5\n2\nletters\n0\n1\n1\n");
  ::chmod(prefs().c_str(), 0644);
  testApp().Open();
  EXPECT_EQ(modeOf(prefs()), 0600u);
  EXPECT_EQ(testApp().settings().value().filePrefix, "Clips");
  EXPECT_EQ(testApp().settings().value().partLength, 12.5);  // as written
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().fileNaming), 2);
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().folderChoice), 1);
  EXPECT_EQ(static_cast<int32_t>(testApp().settings().value().splitMode), 1);
  EXPECT_TRUE(testApp().settings().value().versionCheck);
}

TEST_F(AppStart, RegistersTheVideoFileTypes) {
  const platform::FileTypeSet& types = cutter::FileTypes();
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"text", ""},
      {"video/avi", ".avi;.vfw"},
      {"video/quicktime", ".moov;.mov;.qt"},
      {"video/mpeg", ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.m4v;.3gp"},
      {"video/mp4", ".mp4;.mpg4"},
      {"text/tab-separated-values", ".tsv"},
      {"Video/DV", ".dv"},
  };
  ASSERT_EQ(types.types().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(types.types()[i].Name, expected[i].first);
    EXPECT_EQ(types.types()[i].Extensions, expected[i].second);
  }
  EXPECT_EQ(types.types()[1].MacType, "VfW ");
  // The drop list names the DV type in lower case.
  EXPECT_TRUE(types.matches("video/DV", platform::FolderItem("/media/Camera.DV")));
  EXPECT_TRUE(types.matches("video/mpeg", platform::FolderItem("/media/Phone.3gp")));
  EXPECT_FALSE(types.matches("video/mp4", platform::FolderItem("/media/Phone.m4v")));
}

TEST_F(AppStart, SharedWindowsCarryTheVideoCaptions) {
  testApp().Open();
  cutter::video::MainWin& main = cutter::video::MainWin::instance();
  cutter::AboutWin& about = cutter::AboutWin::instance();
  EXPECT_EQ(about.TitleShadow->Text(), "Quillmark (Video)");
  EXPECT_EQ(about.TitleText->Text(), "Quillmark (Video)");
  EXPECT_EQ(about.VersionText->Text(), "Version: 3.1.12");
  EXPECT_EQ(about.Left(), main.Left() + 60);
  EXPECT_EQ(about.Top(), main.Top() + 20);
  about.Close();

  platform::testing::DialogResponderScope dialogs;
  ::chmod(prefs().c_str(), 0644);
  cutter::PrefsWin& prefsWin = cutter::PrefsWin::instance();
  EXPECT_EQ(prefsWin.Title(), "Quillmark Preferences");
  EXPECT_EQ(prefsWin.SplitGroup->Top(), 15);
  EXPECT_TRUE(prefsWin.TimeSplitButton->HelpTag().isEmpty());
  // Reading the settings there keeps the file private too.
  EXPECT_EQ(modeOf(prefs()), 0600u);
  prefsWin.Close();
  main.Close();
}

TEST(Pictures, TheIconIsMadeOnce) {
  const platform::Picture first = cutter::video::videoCutterIcon();
  EXPECT_EQ(first.Width(), 64);
  EXPECT_EQ(first.Height(), 64);
  EXPECT_TRUE(first == cutter::video::videoCutterIcon());
}

}  // namespace
}  // namespace video_test
