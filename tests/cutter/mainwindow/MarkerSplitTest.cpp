#include "PartChecks.h"
#include "WindowFixture.h"
#include "tests/cutter/support/ChangeSettings.h"

namespace cutter_test {

using cutter_test_support::changeSettings;

namespace {

using MarkerSplitTest = WindowTest;

struct ExpectedPart {
  std::int64_t from;  // source frame
  std::int64_t frames;
};

TEST_F(MarkerSplitTest, OnePartPerMarkerInStringOrder) {
  writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 45});
  struct Case {
    const char* what;
    const char* markers;
    int count;
    std::vector<ExpectedPart> parts;
  } cases[] = {
      {"a gap between two markers",
       "1\t0000.00\t0010.00\t2\t0015.50\t0020.00\t",
       2,
       {{0, 441000}, {683550, 198450}}},
      {"overlapping markers",
       "1\t0000.00\t0030.00\t2\t0020.00\t0040.00\t",
       2,
       {{0, 1323000}, {882000, 882000}}},
      {"the string's order, not time order",
       "2\t0030.00\t0031.00\t1\t0001.00\t0002.00\t",
       2,
       {{1323000, 44100}, {44100, 44100}}},
      {"a marker of length 0",
       "1\t0005.00\t0005.00\t2\t0006.00\t0007.00\t",
       2,
       {{220500, 0}, {264600, 44100}}},
  };
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  int folderNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win().clearSource();  // empties the markers
    app().setMarkersHandedOver(c.markers);
    app().setMarkerCountHandedOver(c.count);
    openViaDialog(scratch / "Lecture.wav");
    ASSERT_EQ(win().plannedParts, c.count);
    makeAndWait();
    const std::filesystem::path out = scratch / ("Lecture_Split_" + std::to_string(folderNumber++));
    ASSERT_EQ(entriesOf(out).size(), c.parts.size());
    for (size_t k = 1; k <= c.parts.size(); ++k) {
      EXPECT_TRUE(partHolds(out / ("Lecture_0" + std::to_string(k) + ".AIFF"),
                            c.parts[k - 1].frames, c.parts[k - 1].from));
    }
    EXPECT_EQ(win().FileCountField->Text(),
              QString::number(c.parts.size()) + QStringLiteral(" files created."));
  }
}

TEST_F(MarkerSplitTest, TwelveMarkersNameTheTenthPartWithoutAZero) {
  writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 13});
  std::string markers;
  for (int m = 1; m <= 12; ++m) {
    markers += std::to_string(m) + "\t" + std::to_string(m - 1) + "\t" + std::to_string(m) + "\t";
  }
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  app().setMarkersHandedOver(markers);
  app().setMarkerCountHandedOver(12);
  openViaDialog(scratch / "Lecture.wav");
  makeAndWait();
  const std::vector<std::string> names = entriesOf(scratch / "Lecture_Split_1");
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[8], "Lecture_09.AIFF");
  EXPECT_EQ(names[9], "Lecture_10.AIFF");
  EXPECT_EQ(names[11], "Lecture_12.AIFF");
}

TEST_F(MarkerSplitTest, MarkersPastTheSourcesEndAreRefusedBeforeAnythingStarts) {
  writeSound(scratch / "Lecture.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 3});
  struct Case {
    const char* markers;
    int count;
    const char* message;
  } cases[] = {
      {"1\t1000.00\t2000.00\t", 1,
       "Marker 1 starts at 1000.00, at or after the end of the source (0003.00), so it holds "
       "nothing to split. Please move or remove it in the marker editor."},
      {"1\t0000.50\t0001.00\t2\t0003.00\t0004.00\t3\t0010.00\t0011.00\t", 3,
       "2 markers start at or after the end of the source (0003.00), the first of them marker 2 "
       "at 0003.00, so they hold nothing to split. Please move or remove them in the marker "
       "editor."},
  };
  changeSettings(app().settings(),
                 [&](cutter::SplitSettings& s) { s.splitMode = cutter::SplitMode::ByMarkers; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markers);
    win().clearSource();
    app().setMarkersHandedOver(c.markers);
    app().setMarkerCountHandedOver(c.count);
    openViaDialog(scratch / "Lecture.wav");
    ASSERT_EQ(win().plannedParts, c.count);
    makeAndWait();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().back(), c.message);
    EXPECT_EQ(entriesOf(scratch.path()), std::vector<std::string>{"Lecture.wav"});
    EXPECT_TRUE(win().PBMake->Enabled());
    EXPECT_NE(win().SplitProgressBar->Maximum(), 0);
  }

  // Markers inside the source split as ever.
  app().setMarkersHandedOver("1\t0001.00\t0002.00\t2\t0002.50\t0003.00\t");
  app().setMarkerCountHandedOver(2);
  win().refreshSummary();
  makeAndWait();
  EXPECT_EQ(messages().back(), ".AIFF file split complete.");
  EXPECT_EQ(entriesOf(scratch / "Lecture_Split_1").size(), 2u);
}

}  // namespace
}  // namespace cutter_test
