#include "Scratch.h"

#include "platform/core/Errors.h"
#include "platform/files/FolderItem.h"
#include "platform/files/TextStreams.h"

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace platform::test {
namespace {

using Lines = std::vector<std::string>;

class TextStreamsTest : public Scratch {
 protected:
  // Every line the reader gives until the end.
  Lines readLines(const std::string& bytes) {
    writeBytes(path("in.txt"), bytes);
    TextInputStream in = TextInputStream::open(path("in.txt"));
    EXPECT_TRUE(in);
    Lines lines;
    while (!in.EndOfFile() && lines.size() < 100) lines.push_back(in.ReadLine());
    EXPECT_EQ(in.ReadLine(), "");  // past the end
    return lines;
  }
};

TEST_F(TextStreamsTest, LinesEndAtCrLfOrCrLf) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"last line without end", {"last line without end"}},
      {"\n\n", {"", ""}},
      {"\r\n\r\n", {"", ""}},
      {"\n\r", {"", ""}},  // LF then a lone CR: two empty lines
      {"x\r\r\ny", {"x", "", "y"}},
      {"", {}},
      {"  spaced  \n", {"  spaced  "}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST_F(TextStreamsTest, BytesComeBackUntouched) {
  const char raw[] = "\x00\xff\xfe\x80 caf\xc3\xa9\t\x01\n\xc3";
  const std::string junk(raw, sizeof raw - 1);
  writeBytes(path("junk"), junk);
  TextInputStream in = TextInputStream::open(path("junk"));
  EXPECT_EQ(in.ReadLine(), junk.substr(0, 12));
  EXPECT_EQ(in.ReadAll(), junk.substr(13));
  EXPECT_TRUE(in.EndOfFile());

  TextInputStream whole = TextInputStream::open(path("junk"));
  EXPECT_EQ(whole.ReadAll(), junk);
}

TEST_F(TextStreamsTest, WrittenLinesReadBackAndReplaceTheFileWhole) {
  writeBytes(path("prefs"), "old content that is longer than the new one\n");
  {
    TextOutputStream out = TextOutputStream::create(path("prefs"));
    ASSERT_TRUE(out);
    out.WriteLine("");
    out.WriteLine("60");
    out.Write("2.5");
    // Not in place until closed.
    EXPECT_EQ(readBytes(path("prefs")), "old content that is longer than the new one\n");
    EXPECT_TRUE(out.Close());
  }
  EXPECT_EQ(readBytes(path("prefs")), "\n60\n2.5");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(TextStreamsTest, ReplacementKeepsThePrivateModeOfTheFileItReplaces) {
  writeBytes(path("hidden"), "x");
  ASSERT_EQ(::chmod(path("hidden").c_str(), 0600), 0);
  TextOutputStream out = TextOutputStream::create(path("hidden"));
  out.WriteLine("secret");
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(modeOf(path("hidden")), 0600u);
}

TEST_F(TextStreamsTest, StreamDroppedWithoutCloseCommitsUnlessAnExceptionUnwinds) {
  {
    TextOutputStream out = TextOutputStream::create(path("kept"));
    out.WriteLine("written");
  }
  EXPECT_EQ(readBytes(path("kept")), "written\n");

  writeBytes(path("safe"), "good\n");
  try {
    TextOutputStream out = TextOutputStream::create(path("safe"));
    out.WriteLine("half");
    throw std::runtime_error("failed between two lines");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(readBytes(path("safe")), "good\n");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(TextStreamsTest, FileThatCannotBeMadeGivesANilStream) {
  FolderItem item(path("no such folder/prefs"));
  TextOutputStream out = item.CreateTextFile();
  EXPECT_FALSE(out);
  EXPECT_EQ(item.LastErrorCode(), ENOENT);
  EXPECT_THROW(out.WriteLine("60"), NilObjectException);

  FolderItem folderItem(folder);
  EXPECT_FALSE(folderItem.CreateTextFile());
  EXPECT_EQ(folderItem.LastErrorCode(), EISDIR);

  TextInputStream in = FolderItem(path("missing")).OpenAsTextFile();
  EXPECT_FALSE(in);
  EXPECT_THROW(in.ReadLine(), NilObjectException);
}

TEST_F(TextStreamsTest, ClosedStreamsGiveNothingMore) {
  writeBytes(path("f"), "a\nb\n");
  TextInputStream in = TextInputStream::open(path("f"));
  EXPECT_EQ(in.ReadLine(), "a");
  in.Close();
  EXPECT_TRUE(in.EndOfFile());
  EXPECT_EQ(in.ReadLine(), "");

  TextOutputStream out = TextOutputStream::create(path("g"));
  ASSERT_TRUE(out.Close());
  EXPECT_TRUE(out.Close());
  EXPECT_THROW(out.Write("late"), RuntimeError);
  EXPECT_EQ(readBytes(path("g")), "");
}

}  // namespace
}  // namespace platform::test
