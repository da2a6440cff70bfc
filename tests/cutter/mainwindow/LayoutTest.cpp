#include "WindowFixture.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/KeyboardFocus.h"

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

using LayoutTest = WindowTest;

TEST_F(LayoutTest, ControlsStandWhereTheDesignPutsThem) {
  struct Case {
    const char* name;
    platform::Rect frame;
    const char* helpTag;
  } cases[] = {
      {"SourceGroup", {20, 10, 360, 120}, ""},
      {"FilenameField", {150, 25, 220, 22}, "Name of file to split."},
      {"DurationField", {150, 60, 220, 22}, "Length of file to split."},
      {"FileCountField", {150, 95, 220, 22}, "The number of files that will be made."},
      {"PBOpen", {30, 153, 69, 22}, "Open a file to split"},
      {"PBMake", {121, 153, 69, 22}, "Split the selected file"},
      {"PBClear", {211, 153, 69, 22}, "Reset Quillmark"},
      {"PBView", {301, 153, 69, 22}, "Display and hide preview or marker window"},
      {"OutputSettingsGroup", {20, 200, 360, 175}, ""},
      {"TimeSetField", {100, 225, 270, 20}, ""},
      {"DateSetField", {100, 315, 270, 20}, ""},
      {"TypeMenu", {100, 345, 100, 20}, "The file type to export to"},
      {"SplitProgressBar", {30, 394, 340, 16}, "\"Make\" progress."},
      {"AboutIcon", {30, 425, 64, 64}, "Click for About Quillmark..."},
      {"NoticeText", {110, 425, 270, 20}, ""},
      {"PBAbout", {121, 457, 69, 22}, ""},
      {"PBSettings", {211, 457, 69, 22}, "Show the settings"},
      {"PBQuit", {301, 457, 69, 22}, "Quit Quillmark..."},
  };
  for (const Case& c : cases) {
    platform::Control* control = win().FindControl(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->Left(), c.frame.left) << c.name;
    EXPECT_EQ(control->Top(), c.frame.top) << c.name;
    EXPECT_EQ(control->Width(), c.frame.width) << c.name;
    EXPECT_EQ(control->Height(), c.frame.height) << c.name;
    EXPECT_EQ(control->HelpTag(), QString::fromLatin1(c.helpTag)) << c.name;
  }
  EXPECT_EQ(win().Title(), "Quillmark (Audio)");
  EXPECT_EQ(win().Width(), 400);
  EXPECT_EQ(win().Height(), 500);
  EXPECT_EQ(win().OutputSettingsGroup->Caption(), "Output Settings");
  EXPECT_EQ(win().LengthLabel->Text(), "Length (seconds):");
}

TEST_F(LayoutTest, TabGoesThroughTheControlsAsTheyAreLaidOut) {
  writeSound(scratch / "Talk.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 12});
  openViaDialog(scratch / "Talk.wav");  // Make on, Open off
  const QStringList order = {"PBMake",  "PBClear",    "PBView", "TypeMenu",
                             "PBAbout", "PBSettings", "PBQuit"};
  ASSERT_TRUE(focusByKeyboard(win(), *win().PBMake));
  EXPECT_EQ(tabThrough(order.size()), roundFromFirst(order));
  EXPECT_EQ(tabThrough(order.size(), true), roundFromFirst(order, true));
}

TEST_F(LayoutTest, OpensWithoutASource) {
  EXPECT_TRUE(win().PBOpen->Enabled());
  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_TRUE(win().PBMake->Default());
  EXPECT_FALSE(win().PBView->Enabled());
  EXPECT_EQ(win().PBView->Caption(), "Preview");
  EXPECT_TRUE(win().PBAbout->Visible());
  EXPECT_TRUE(win().TypeMenu->Enabled());
  EXPECT_EQ(win().TypeMenu->Text(), "AIFF");
  EXPECT_EQ(win().TypeMenu->ListCount(), 2);
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 100);
  EXPECT_EQ(win().SplitProgressBar->Value(), 0);
  EXPECT_EQ(win().nextFolderNumber, 1);
  EXPECT_EQ(win().FileCountField->Text(), "");
  EXPECT_FALSE(win().sourceFile);
  EXPECT_EQ(win().sourceMovie, nullptr);
  ASSERT_NE(win().AboutMenu(), nullptr);
  EXPECT_TRUE(win().AboutMenu()->Enabled());
  EXPECT_NE(win().FileQuit(), nullptr);
}

TEST_F(LayoutTest, ViewButtonReadsMarkersInEveryOtherSplitMode) {
  for (int mode : {1, 2}) {
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) {
      s.splitMode = cutter::SplitSettings::splitModeOf(mode);
    });
    win().PBView_Open();
    EXPECT_EQ(win().PBView->Caption(), "Markers") << mode;
  }
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByTime; });
  win().PBView_Open();
  EXPECT_EQ(win().PBView->Caption(), "Preview");
}

}  // namespace
}  // namespace cutter_test
