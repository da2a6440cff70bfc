#include "cutter/markerdata/MarkerSetFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using cutter::MarkerRow;
using test_support::ScratchFolder;

TEST(MarkerSetFile, TakesWhatTheListWrites) {
  const struct {
    const char* what;
    std::string text;
    std::vector<MarkerRow> rows;
  } cases[] = {
      {"an empty file", "", {}},
      {"two markers",
       "1\t0000.00\t0010.00\t2\t0010.00\t0020.00\t",
       {{"1", "0000.00", "0010.00"}, {"2", "0010.00", "0020.00"}}},
      {"no final TAB", "1\t0000.00\t0010.00", {{"1", "0000.00", "0010.00"}}},
      {"an open last marker", "1\t0012.50", {{"1", "0012.50", ""}}},
      {"times typed by hand", "7\t12\t12.5\t", {{"7", "12", "12.5"}}},
      {"a text editor's line end", "1\t0000.00\t0010.00\t\n", {{"1", "0000.00", "0010.00"}}},
  };
  for (const auto& c : cases) {
    const cutter::MarkerSetContent content = cutter::parseMarkerSet(c.text);
    EXPECT_TRUE(content.ok) << c.what << ": " << content.problem;
    EXPECT_EQ(content.rows, c.rows) << c.what;
  }
}

TEST(MarkerSetFile, RefusesAnythingButMarkers) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no TAB", "hello"},
      {"only a number", "1"},
      {"a start that is no time", "1\tabc\t0010.00\t"},
      {"a number that is no number", "x\t0000.00\t0010.00\t"},
      {"a negative time", "1\t-1\t0002.00\t"},
      {"an exponent", "1\t0000.00\t1e5\t"},
      {"an empty start", "1\t\t0002.00\t"},
      {"rows on lines", "1\t0000.00\t0010.00\n2\t0010.00\t0020.00\t"},
      {"a NUL", std::string("1\t0000.00\t00\0"
                            "10.00\t",
                            19)},
      {"non-ASCII", "1\t0000.00\t0010.00\t\xC3\xA9"},
      {"a number too long", "1234567\t0000.00\t0010.00\t"},
      {"a time too long", "1\t00000000000000000\t0010.00\t"},
      {"a second row broken", "1\t0000.00\t0010.00\t2\t00x0.00\t0020.00\t"},
  };
  for (const auto& c : cases) {
    const cutter::MarkerSetContent content = cutter::parseMarkerSet(c.text);
    EXPECT_FALSE(content.ok) << c.what;
    EXPECT_TRUE(content.rows.empty()) << c.what;
    EXPECT_FALSE(content.problem.empty()) << c.what;
  }
  EXPECT_NE(
      cutter::parseMarkerSet("1\t0000.00\t0010.00\t2\t00x0.00\t0020.00\t").problem.find("row 2"),
      std::string::npos);
}

TEST(MarkerSetFile, ReadsOnlyBoundedRegularFiles) {
  ScratchFolder folder;
  test_support::writeBytes(folder / "fine.qmr", "1\t0000.00\t0010.00\t");
  EXPECT_TRUE(cutter::readMarkerSet((folder / "fine.qmr").string()).ok);

  // A file of valid rows, one byte over the bound.
  std::string big;
  while (big.size() <= cutter::kMaxMarkerSetBytes) big += "1\t0000.00\t0010.00\t";
  test_support::writeBytes(folder / "big.qmr", big);
  const auto tooBig = cutter::readMarkerSet((folder / "big.qmr").string());
  EXPECT_FALSE(tooBig.ok);
  EXPECT_EQ(tooBig.problem, "Sorry, the marker set is too large to open.");

  // Neither a folder, nor a missing file, nor a pipe (which must not hang).
  ASSERT_EQ(::mkfifo((folder / "pipe.qmr").c_str(), 0600), 0);
  for (const char* name : {"", "missing.qmr", "pipe.qmr"}) {
    const auto content = cutter::readMarkerSet((folder / name).string());
    EXPECT_FALSE(content.ok) << name;
    EXPECT_EQ(content.problem, "Sorry, the marker set could not be opened.") << name;
  }
}

TEST(MarkerSetFile, WritesTheWholeFileAtomically) {
  ScratchFolder folder;
  const auto path = folder / "set.qmr";
  test_support::writeBytes(path, "old content that is longer than the new");
  ASSERT_TRUE(cutter::writeMarkerSet(path.string(), "1\t0000.00\t0010.00\t"));
  EXPECT_EQ(test_support::readBytes(path), "1\t0000.00\t0010.00\t");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"set.qmr"});  // no temporary file left
  EXPECT_FALSE(cutter::writeMarkerSet((folder / "missing" / "set.qmr").string(), "x"));
}

}  // namespace
