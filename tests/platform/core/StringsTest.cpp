#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(ValTest, ReadsTheNumberAtTheStartOfTheText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"60", 60},
      {"2.5", 2.5},
      {"0012.50\t0020.00\t", 12.5},
      {"  -3.25xyz", -3.25},
      {"\t+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"-", 0},
      {".", 0},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      {"1e", 1},
      {"2e+", 2},
      {"1,000", 1},
      {"12 34", 12},
      {"&hFF", 255},
      {"&h1f tail", 31},
      {"&o17", 15},
      {"&b101", 5},
      {"&x1", 0},
      {"inf", 0},
      {"nan", 0},
      {"2.9", 2.9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(Val("1e999")));
  EXPECT_EQ(Val("1e-999"), 0);
}

TEST(ToInt32Test, DropsTheFractionAndSaturates) {
  EXPECT_EQ(ToInt32(2.9), 2);
  EXPECT_EQ(ToInt32(-2.9), -2);
  EXPECT_EQ(ToInt32(Val("1")), 1);
  EXPECT_EQ(ToInt32(1e12), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ToInt32(-1e12), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ToInt32(std::nan("")), 0);
}

TEST(StrTest, WritesNumbersAsTheClassLibraryDoes) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {60, "60"},
      {2.5, "2.5"},
      {0, "0"},
      {-0.0, "0"},
      {-4, "-4"},
      {1.0 / 3, "0.3333333"},
      {2.0 / 3, "0.6666667"},
      {123456.7, "123456.7"},
      {1234567, "1234567"},
      {1234567.8, "1.234568e+6"},
      {-1234567.8, "-1.234568e+6"},
      {0.0001, "0.0001"},
      {0.00001234, "1.234000e-5"},
      {1e15, "1.000000e+15"},
      {0.1, "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
  EXPECT_EQ(Str(std::nan("")), "NaN");
  EXPECT_EQ(Str(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(StrTest, WritesWholeNumberTypesExactly) {
  EXPECT_EQ(Str(5), "5");
  EXPECT_EQ(Str(-12L), "-12");
  EXPECT_EQ(Str(std::int64_t{9007199254740993}), "9007199254740993");
  EXPECT_EQ(Str(std::size_t{3}), "3");
}

TEST(FormatTest, FillsTheMask) {
  const struct {
    double value;
    const char* mask;
    const char* text;
  } cases[] = {
      // The cutters' time text.
      {0, "0000.00", "0000.00"},
      {5, "0000.00", "0005.00"},
      {12.5, "0000.00", "0012.50"},
      {61.007, "0000.00", "0061.01"},
      {12345.6, "0000.00", "12345.60"},
      {0.125, "0000.00", "0000.13"},
      {2.675, "0000.00", "0002.68"},
      {9999.999, "0000.00", "10000.00"},
      {0.004, "0000.00", "0000.00"},
      // The video cutter's error code.
      {-43, "-0", "-43"},
      {43, "-0", "43"},
      // Other placeholders.
      {0.5, "#.##", ".5"},
      {3, "#.##", "3"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {999, "#,##0", "999"},
      {-1234, "#,##0", "-1,234"},  // no sign place: the minus goes in front
      {5, "+0", "+5"},
      {-5, "+0", "-5"},
      {0.256, "0%", "26%"},
      {7, "$0.00", "$7.00"},
      {12, "00000", "00012"},
      {12.4, "#####", "12"},
      {-0.001, "0.00", "0.00"},
      {1.5, "0", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.mask), c.text) << c.value << " with " << c.mask;
  }
}

TEST(FieldsTest, NthFieldAndCountFieldsSplitAtTheSeparator) {
  const std::string markers = "1\t0005.00\t0010.50\t2\t0020.00\t0030.00\t";
  EXPECT_EQ(CountFields(markers, "\t"), 7);
  EXPECT_EQ(NthField(markers, "\t", 1), "1");
  EXPECT_EQ(NthField(markers, "\t", 6), "0030.00");
  EXPECT_EQ(NthField(markers, "\t", 7), "");
  EXPECT_EQ(NthField(markers, "\t", 8), "");
  EXPECT_EQ(NthField(markers, "\t", 0), "");
  EXPECT_EQ(NthField(markers, "\t", -1), "");

  const struct {
    const char* text;
    const char* separator;
    int count;
  } counts[] = {
      {"", "\t", 0},           {"abc", "\t", 1},  {"a\t", "\t", 2},
      {"\t", "\t", 2},         {"a.b.c", ".", 3}, {"a<del>b<del>c", "<del>", 3},
      {"a<DEL>b", "<del>", 1}, {"abc", "", 1},    {"", "", 0},
      {"a..b", ".", 3},
  };
  for (const auto& c : counts) {
    EXPECT_EQ(CountFields(c.text, c.separator), c.count) << c.text << " / " << c.separator;
  }
  EXPECT_EQ(NthField("a<del>bb<del>", "<del>", 2), "bb");
  EXPECT_EQ(NthField("a..b", ".", 2), "");
  EXPECT_EQ(NthField("a..b", ".", 3), "b");
  EXPECT_EQ(NthField("abc", "", 1), "abc");
}

TEST(TextTest, ComparisonsAndSearchesIgnoreCase) {
  EXPECT_TRUE(equalsIgnoreCase("Video/DV", "video/dv"));
  EXPECT_TRUE(equalsIgnoreCase("ÉTÉ", "été"));
  EXPECT_FALSE(equalsIgnoreCase("abc", "abd"));
  EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));

  EXPECT_EQ(InStr("Hello World", "world"), 7);
  EXPECT_EQ(InStr("Hello World", "xyz"), 0);
  EXPECT_EQ(InStr("Hello World", ""), 0);
  EXPECT_EQ(InStr(6, "abcabcabc", "ABC"), 7);
  EXPECT_EQ(InStr(0, "abc", "a"), 1);
  EXPECT_EQ(InStr(10, "abc", "a"), 0);
  EXPECT_EQ(InStr("Crème brûlée", "BRÛ"), 7);  // positions count characters

  EXPECT_EQ(ReplaceAll("a-B-b", "b", "x"), "a-x-x");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("Übung übung", "ÜBUNG", "x"), "x x");
}

TEST(TextTest, PiecesCountCharactersNotBytes) {
  const std::string name = "Æsop – Fables.aiff";
  EXPECT_EQ(Len(name), 18);
  EXPECT_EQ(Left(name, 4), "Æsop");
  EXPECT_EQ(Right(name, 5), ".aiff");
  EXPECT_EQ(Mid(name, 6, 1), "–");
  EXPECT_EQ(Mid(name, 8), "Fables.aiff");
  EXPECT_EQ(Mid(name, 0, 2), "Æs");
  EXPECT_EQ(Left(name, 0), "");
  EXPECT_EQ(Left(name, 100), name);
  EXPECT_EQ(Right(name, -1), "");
  EXPECT_EQ(Mid(name, 100), "");

  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(LTrim("  x "), "x ");
  EXPECT_EQ(RTrim("  x "), "  x");
  EXPECT_EQ(Trim(" \t "), "");

  EXPECT_EQ(Chr(9), "\t");
  EXPECT_EQ(Chr(0x20AC), "€");
  EXPECT_EQ(Chr(-1), "");
  EXPECT_EQ(Asc("€uro"), 0x20AC);
  EXPECT_EQ(Asc("A"), 65);
  EXPECT_EQ(Asc(""), 0);
  EXPECT_EQ(Uppercase("straße"), "STRASSE");
  EXPECT_EQ(Lowercase("ÀB"), "àb");
}

}  // namespace
}  // namespace platform
