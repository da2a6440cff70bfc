#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// The class library's string functions over UTF-8 std::string. Positions and
// lengths count characters (code points), from 1 where the class library does;
// comparisons and searches ignore letter case as the class library's do.
namespace platform {

// ---- Fields ----

// Field n (from 1) of text split at every separator; empty when n is out of
// range. The separator matches byte for byte (the programs' separators are TAB,
// ".", ";" and "<del>"). With an empty separator the whole text is field 1.
std::string NthField(std::string_view text, std::string_view separator, int n);

// Number of fields: 0 for an empty text, else the separators found plus one (a
// text without the separator is one field; a trailing separator ends an empty
// last field).
int CountFields(std::string_view text, std::string_view separator);

// ---- Numbers ----

// The decimal number at the start of text: leading spaces and tabs, an optional
// sign, digits with an optional fraction and exponent; "&h", "&o" and "&b" start
// hexadecimal, octal and binary whole numbers. Whatever follows the number (a
// TAB, a word) is ignored; a text that does not start with a number gives 0.
// The point is the decimal separator whatever the locale.
double Val(std::string_view text);

// A double's whole part as a 32-bit integer, as the class library converts a
// double to Integer: the fraction dropped; out-of-range values saturate, NaN is 0.
std::int32_t ToInt32(double value);

// A number as the class library writes it: whole numbers without a point
// (60 -> "60"), others with up to 7 significant digits (2.5 -> "2.5",
// 1/3 -> "0.3333333"); magnitudes from 1e6 (when not whole) or below 1e-4 in
// the exponent form "1.234568e+6". Not-a-number is "NaN", infinities "INF" and
// "-INF". Whole numbers of 1e15 and more also take the exponent form.
std::string Str(double value);
std::string Str(std::int64_t value);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>) std::string Str(T value) {
  return Str(static_cast<std::int64_t>(value));
}

// A number through a mask: '0' a digit always shown, '#' a digit shown when
// there is one, '.' the decimal point (always a point), ',' anywhere before the
// point groups thousands, '-' the minus sign of a negative number (nothing for
// a positive one), '+' the sign always, '%' multiplies by 100 and shows itself,
// '\' shows the next character. Text before the first and after the last digit
// place is shown as it stands; text between digit places is dropped. A negative
// number whose mask has no sign place still shows its minus sign in front.
// Rounds half away from zero on the number's shortest decimal form, so
// 61.007 -> "0061.01" and 0.125 -> "0.13" with "0.00". Integer digits beyond
// the mask are all shown: Format(12345.6, "0000.00") is "12345.60".
std::string Format(double value, std::string_view mask);

// ---- Text ----

// Equal ignoring letter case (ASCII, and other letters through Unicode case folding).
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Without leading and trailing white space (space, TAB, CR, LF, VT, FF).
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

std::string Uppercase(std::string_view text);
std::string Lowercase(std::string_view text);

// Every occurrence of find replaced, matching without regard to case; an empty
// find changes nothing.
std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement);

// Position (from 1) of the first occurrence of find at or after character
// start, ignoring case; 0 when absent or find is empty. A start below 1 counts as 1.
int InStr(std::string_view source, std::string_view find);
int InStr(int start, std::string_view source, std::string_view find);

// Length in characters.
int Len(std::string_view text);
// The first / last count characters (all of them when count is larger, none
// when it is 0 or less).
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);
// count characters from character start (from 1; below 1 counts as 1); the rest
// of the text when count is negative.
std::string Mid(std::string_view text, int start, int count = -1);

// The character with the given code (Chr(9) is TAB); empty for a code that is
// not a character.
std::string Chr(int code);
// The code of the first character; 0 for an empty text.
int Asc(std::string_view text);

}  // namespace platform
