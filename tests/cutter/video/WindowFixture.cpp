#include "WindowFixture.h"

#include "tests/support/WindowEvents.h"

#include <QCoreApplication>

namespace video_test {

void resetSettings() {
  VideoTestApp& app = testApp();
  app.PrefTimeUnit = 2;
  app.PrefOutputFileMode = 1;
  app.PrefOutputFileName.clear();
  app.PrefOutputFolderMode = 1;
  app.PrefOutputFolderName.clear();
  app.PrefDateMode = 0;
  app.splitmode = 0;
  app.upcheck = false;
  app.markers.clear();
  app.markerlistcount = 0;
  app.makeprogress = 0;
  app.alldone = false;
  app.librariesPresent = true;
}

void WindowTest::SetUp() {
  resetSettings();
  window_ = &cutter::video::MainWin::instance();
}

void WindowTest::TearDown() {
  // Deleting the window (not closing it, which quits) stops any split.
  delete window_;
  QCoreApplication::sendPostedEvents();
}

void WindowTest::openViaDialog(const std::filesystem::path& file) {
  dialogs.answerPath(QString::fromStdString(file.string()));
  win().PBOpen->Push();
}

void WindowTest::makeAndWait() {
  win().PBMake->Push();
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
}

void WindowTest::dropFiles(const std::vector<std::filesystem::path>& files) {
  test_support::dropFiles(win(), files);
}

QStringList WindowTest::messages() const { return test_support::messageTexts(dialogs); }

}  // namespace video_test
