// The video main window as it opens, and its export-type menu.
#include "WindowFixture.h"
#include "tests/support/KeyboardFocus.h"

namespace video_test {
namespace {

using LayoutTest = WindowTest;

TEST_F(LayoutTest, RightAfterStart) {
  EXPECT_EQ(win().Title(), "Quillmark Video");
  EXPECT_EQ(win().Width(), 400);
  EXPECT_EQ(win().Height(), 480);
  EXPECT_EQ(win().OutputSettingsGroup->title(), "Output File Settings");

  const QStringList types = {"Quicktime Movie", "Mpeg4", "M4V", "DV Stream"};
  ASSERT_EQ(win().TypeMenu->ListCount(), types.size());
  for (int i = 0; i < types.size(); ++i) EXPECT_EQ(win().TypeMenu->List(i), types[i]);
  EXPECT_EQ(win().TypeMenu->Text(), "Quicktime Movie");
  EXPECT_TRUE(win().TypeMenu->Enabled());
  EXPECT_EQ(win().partExtension, ".mov");

  const QStringList sizes = {"Default (same as input)", "640 x 480", "480 x 360", "320 x 240",
                             "160 x 120"};
  ASSERT_EQ(win().DimensionMenu->ListCount(), sizes.size());
  for (int i = 0; i < sizes.size(); ++i) EXPECT_EQ(win().DimensionMenu->List(i), sizes[i]);
  EXPECT_EQ(win().DimensionMenu->ListIndex(), 0);

  EXPECT_FALSE(win().PBMake->Enabled());
  EXPECT_FALSE(win().PBView->Enabled());
  EXPECT_TRUE(win().PBAbout->Visible());
  EXPECT_TRUE(win().PBAbout->Enabled());
  EXPECT_EQ(win().SplitProgressBar->Maximum(), 100);
  EXPECT_EQ(win().SplitProgressBar->Value(), 0);
  EXPECT_EQ(win().ExportProgressTimer.Mode(), platform::Timer::kModeOff);
  EXPECT_EQ(win().nextFolderNumber, 1);
  EXPECT_EQ(win().TimeSetField->Text(), "Every 2 Seconds.");

  // Places that differ from the sound cutter's window.
  struct Place {
    platform::Control* control;
    platform::Rect frame;
  } places[] = {
      {win().PBMake, {121, 137, 69, 22}},           {win().TypeMenu, {137, 298, 215, 20}},
      {win().DimensionMenu, {137, 323, 215, 20}},   {win().DimensionsLabel, {30, 325, 65, 20}},
      {win().SplitProgressBar, {30, 379, 339, 12}}, {win().PBQuit, {301, 437, 69, 22}}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.control->Name().toStdString());
    EXPECT_EQ(place.control->Left(), place.frame.left);
    EXPECT_EQ(place.control->Top(), place.frame.top);
    EXPECT_EQ(place.control->Width(), place.frame.width);
    EXPECT_EQ(place.control->Height(), place.frame.height);
  }
}

TEST_F(LayoutTest, TabGoesThroughTheControlsAsTheyAreLaidOut) {
  // The frame-size menu, added below the export type, comes right after it.
  const QStringList order = {"PBOpen",  "PBClear",    "TypeMenu", "DimensionMenu",
                             "PBAbout", "PBSettings", "PBQuit"};
  ASSERT_TRUE(test_support::focusByKeyboard(win(), *win().PBOpen));
  EXPECT_EQ(test_support::tabThrough(order.size()), test_support::roundFromFirst(order));
  EXPECT_EQ(test_support::tabThrough(order.size(), true),
            test_support::roundFromFirst(order, true));
}

TEST_F(LayoutTest, ExportTypeSetsOnlyThePartExtension) {
  const QString summary = win().TimeSetField->Text() + win().FileSetField->Text() +
                          win().FoldSetField->Text() + win().DateSetField->Text();
  const char* extensions[] = {".mov", ".mp4", ".m4v", ".dv"};
  for (int row : {3, 1, 2, 0}) {
    win().TypeMenu->SetListIndex(row);
    EXPECT_EQ(win().partExtension, extensions[row]);
  }
  EXPECT_EQ(win().TimeSetField->Text() + win().FileSetField->Text() + win().FoldSetField->Text() +
                win().DateSetField->Text(),
            summary);
}

TEST_F(LayoutTest, DropsOfTheFiveTypesAreStillTakenAfterActivations) {
  makeClip(scratch / "Trip.mp4", 1.0);
  for (int i = 0; i < 3; ++i) win().Activate();
  dropFiles({scratch / "Trip.mp4"});
  EXPECT_EQ(win().FilenameField->Text(), "Trip.mp4");
  EXPECT_EQ(win().sourceBaseName, "Trip");
}

}  // namespace
}  // namespace video_test
