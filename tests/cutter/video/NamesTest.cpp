// How the video cutter names sources, parts and exporters.
#include "cutter/naming/OutputNames.h"
#include "cutter/videonaming/VideoNames.h"
#include "cutter/videosplit/MoviePartExporter.h"

#include <gtest/gtest.h>

namespace {

using cutter::video::Intake;

TEST(VideoNames, SourceNamesLoseTheirTypesExtension) {
  struct Case {
    const char* display;
    const char* type;
    const char* dialog;
    const char* drop;
  } cases[] = {
      {"Holiday.mov", "video/quicktime", "Holiday", "Holiday"},
      {"Trip.moov", "video/quicktime", "Trip", "Trip"},
      {"Clip.mp4", "video/quicktime", "Clip", "Clip.mp4"},
      {"Interview.m4a", "video/mpeg", "Interview.m4a", "Interview"},
      {"Clip.mp4", "video/mp4", "Clip", "Clip"},
      {"CLIP.AVI", "video/avi", "CLIP", "CLIP"},
      {"Camera.dv", "Video/DV", "Camera", "Camera"},
      {"Talk.mpg", "video/mpeg", "Talk", "Talk"},
      {"A very long movie name for testing.avi", "video/avi", "A very long movie name f",
       "A very long movie name f"},
      // No extension of its type: the name stays whole.
      {"Holiday", "video/quicktime", "Holiday", "Holiday"},
      // Another type loses the last four characters of a name with a point.
      {"Show.webm", "", "Show.", "Show."},
      {"Show", "", "Show", "Show"},
      {".mov", "video/quicktime", ".mov", ".mov"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " " + c.type);
    EXPECT_EQ(cutter::video::parsedNameFor(c.display, c.type, Intake::Dialog), c.dialog);
    EXPECT_EQ(cutter::video::parsedNameFor(c.display, c.type, Intake::Drop), c.drop);
  }
}

TEST(VideoNames, PartsAreNumberedFromTheirPrefix) {
  using cutter::video::PartFileName;
  EXPECT_EQ(PartFileName("Holiday_", 1, ".mov"), "Holiday_01.mov");
  EXPECT_EQ(PartFileName("Holiday_", 9, ".mov"), "Holiday_09.mov");
  EXPECT_EQ(PartFileName("Holiday_", 10, ".mp4"), "Holiday_10.mp4");
  EXPECT_EQ(PartFileName("Holiday_", 100, ".mov"), "Holiday_100.mov");
  EXPECT_EQ(PartFileName("", 3, ".dv"), "03.dv");
  // A prefix from the user stays one name element.
  EXPECT_EQ(PartFileName("../up/", 2, ".m4v"), ".._up_02.m4v");

  using cutter::FileNaming;
  using cutter::partPrefix;
  EXPECT_EQ(partPrefix(FileNaming::SourceName, "Holiday", "Clips"), "Holiday");
  EXPECT_EQ(partPrefix(FileNaming::CustomPrefix, "Holiday", "Clips"), "Clips");
  EXPECT_EQ(partPrefix(FileNaming::NumbersOnly, "Holiday", "Clips"), "");
  EXPECT_EQ(partPrefix(FileNaming::CustomPrefix, "Holiday", "../up"), ".._up");
}

TEST(VideoNames, ExportTypesPickTheirExporter) {
  struct Case {
    const char* menuText;
    const char* extension;
    const char* subtype;
  } cases[] = {{"Quicktime Movie", ".mov", "MooV"},
               {"Mpeg4", ".mp4", "mpg4"},
               {"M4V", ".m4v", "M4V"},
               {"DV Stream", ".dv", "dvc!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuText);
    EXPECT_EQ(cutter::video::extensionFor(c.menuText), c.extension);
    for (const char* key : {c.menuText, c.extension}) {
      const cutter::video::ExporterRow* row = cutter::video::exporterFor(key);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->subtype, c.subtype);
    }
  }
  EXPECT_NE(cutter::video::exporterFor("dv stream"), nullptr);
  EXPECT_EQ(cutter::video::exporterFor("AIFF"), nullptr);
  EXPECT_EQ(cutter::video::extensionFor("WAV"), std::nullopt);
}

}  // namespace
