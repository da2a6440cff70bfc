#include "cutter/markerdata/MarkerString.h"

#include <gtest/gtest.h>

namespace {

using cutter::MarkerRow;

TEST(TimeText, FourDigitsBeforeThePointTwoAfter) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0000.00"},      {5, "0005.00"},     {12.5, "0012.50"},
               {61.007, "0061.01"}, {5.678, "0005.68"}, {12345.6, "12345.60"}};
  for (const auto& c : cases) EXPECT_EQ(cutter::timeText(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, ValueIsTheLeadingNumber) {
  EXPECT_EQ(cutter::timeValue("0012.50\t"), 12.5);
  EXPECT_EQ(cutter::timeValue("12abc"), 12);
  EXPECT_EQ(cutter::timeValue(""), 0);
  EXPECT_EQ(cutter::timeValue("abc"), 0);
}

TEST(MarkerString, EachCellFollowedByOneTabAndNothingElse) {
  const std::vector<MarkerRow> rows = {{"1", "0000.00", "0010.00"}, {"2", "0010.00", "0020.00"}};
  EXPECT_EQ(cutter::markerString(rows), "1\t0000.00\t0010.00\t2\t0010.00\t0020.00\t");
  EXPECT_EQ(cutter::markerString({}), "");
  // An open marker keeps its empty end field.
  EXPECT_EQ(cutter::markerString({{"1", "0000.00", ""}}), "1\t0000.00\t\t");
}

TEST(MarkerString, RowsComeBackThreeFieldsAtATime) {
  const struct {
    const char* what;
    const char* text;
    std::vector<MarkerRow> rows;
  } cases[] = {
      {"a whole string",
       "1\t0000.00\t0010.00\t2\t0010.00\t0020.00\t",
       {{"1", "0000.00", "0010.00"}, {"2", "0010.00", "0020.00"}}},
      {"without the final TAB",
       "1\t0000.00\t0010.00\t2\t0010.00\t0020.00",
       {{"1", "0000.00", "0010.00"}, {"2", "0010.00", "0020.00"}}},
      {"a number and a start", "1\t0012.50", {{"1", "0012.50", ""}}},
      {"an incomplete last marker", "1\t2\t3\t4\t5\t", {{"1", "2", "3"}, {"4", "5", ""}}},
      {"no TAB", "1", {}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(cutter::markerRows(c.text), c.rows) << c.what;
}

}  // namespace
