#include "EditorFixture.h"

#include "cutter/markers/SilenceWin.h"
#include "platform/testing/UserClick.h"

namespace markers_test {

using platform::testing::clickLikeUser;
namespace {

class HandOverTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    loadSource("Lecture.wav", 30);
    editor = &openEditor();
  }
  cutter::MovieWin* editor = nullptr;
};

TEST_F(HandOverTest, CloseHandsTheListOverAndRefreshesTheMainWindow) {
  editor->addRows({{"1", "0000.00", "0010.00"}, {"2", "0010.00", "0010.00"}});
  clickLikeUser(*editor->PBClose);
  EXPECT_EQ(app().markersHandedOver(), "1\t0000.00\t0010.00\t2\t0010.00\t0010.00\t");
  EXPECT_EQ(app().markerCountHandedOver(), 2);
  EXPECT_FALSE(cutter::MovieWin::exists());
  EXPECT_EQ(win().FileCountField->Text(), "2 AIFF files required.");
  EXPECT_TRUE(win().PBMake->Enabled());
  EXPECT_EQ(win().PBView->Caption(), "Markers");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HandOverTest, AnEmptyListHandsOverNothing) {
  app().setMarkersHandedOver("1\t0000.00\t0001.00\t");
  app().setMarkerCountHandedOver(1);
  clickLikeUser(*editor->PBClearAll);
  clickLikeUser(*editor->PBClose);
  EXPECT_EQ(app().markersHandedOver(), "");
  EXPECT_EQ(app().markerCountHandedOver(), 0);
  EXPECT_FALSE(cutter::MovieWin::exists());
  EXPECT_EQ(win().FileCountField->Text(), "No Markers Set.");
}

TEST_F(HandOverTest, AMarkerEndingBeforeItStartsStopsTheHandOver) {
  app().setMarkersHandedOver("9\t0001.00\t0002.00\t");
  editor->MarkerList->DeleteAllRows();
  const struct {
    const char* what;
    std::vector<MarkerRow> rows;
    const char* number;
  } cases[] = {
      {"an open marker after 0", {{"1", "0000.00", "0005.00"}, {"2", "0012.50", ""}}, "2"},
      {"only the first of two", {{"1", "0009.00", "0003.00"}, {"2", "0012.50", "0001.00"}}, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor->MarkerList->DeleteAllRows();
    editor->addRows(c.rows);
    const int shown = static_cast<int>(messages().size());
    clickLikeUser(*editor->PBClose);
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().back(),
              QStringLiteral("Sorry, marker %1 ends before it starts!").arg(c.number));
    EXPECT_TRUE(cutter::MovieWin::exists());
    EXPECT_EQ(app().markersHandedOver(), "9\t0001.00\t0002.00\t");  // kept
    EXPECT_EQ(app().markerCountHandedOver(), 2);                    // already taken
  }
}

TEST_F(HandOverTest, AnOpenMarkerAtZeroPassesWithAnEmptyEnd) {
  editor->addRows({{"1", "0000.00", ""}});
  clickLikeUser(*editor->PBClose);
  EXPECT_EQ(app().markersHandedOver(), "1\t0000.00\t\t");
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HandOverTest, DetectSilenceEmptiesTheListAndHandsOverNothing) {
  app().setMarkersHandedOver("1\t0000.00\t0010.00\t");
  app().setMarkerCountHandedOver(1);
  clickLikeUser(*win().PBView);  // closes the editor opened with no markers
  cutter::MovieWin& reopened = openEditor();
  ASSERT_EQ(reopened.MarkerList->ListCount(), 1);
  clickLikeUser(*reopened.PBDetectSilence);
  EXPECT_EQ(reopened.MarkerList->ListCount(), 0);
  EXPECT_FALSE(cutter::MovieWin::exists());
  ASSERT_TRUE(cutter::SilenceWin::exists());
  EXPECT_EQ(cutter::SilenceWin::instance().Title(), "Lecture.wav");
  EXPECT_EQ(app().markersHandedOver(), "1\t0000.00\t0010.00\t");
  EXPECT_EQ(app().markerCountHandedOver(), 1);
  // The editor's close gave the main window its button back.
  EXPECT_EQ(win().PBView->Caption(), "Markers");
  EXPECT_TRUE(win().PBView->Enabled());
}

}  // namespace
}  // namespace markers_test
