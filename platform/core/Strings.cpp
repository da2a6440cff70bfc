#include "platform/core/Strings.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

bool isLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQString(const QString& text) { return text.toUtf8().toStdString(); }

// Byte offset of the character with 0-based index `index`; the text's size when
// the text is shorter.
std::size_t offsetOfChar(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isLeadByte(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

std::size_t charCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isLeadByte));
}

// Byte offset of the first match of find at or after byte `from`, ignoring
// case; npos when there is none. ASCII needles compare byte-wise (their bytes
// never occur inside a multi-byte character), others through Qt's case folding.
std::size_t findIgnoringCase(std::string_view source, std::string_view find, std::size_t from) {
  if (find.empty() || from > source.size()) return std::string_view::npos;
  if (isAscii(find)) {
    const auto hit =
        std::search(source.begin() + static_cast<std::ptrdiff_t>(from), source.end(), find.begin(),
                    find.end(), [](char a, char b) { return asciiLower(a) == asciiLower(b); });
    return hit == source.end() ? std::string_view::npos
                               : static_cast<std::size_t>(hit - source.begin());
  }
  const QString haystack = toQString(source.substr(from));
  const qsizetype at = haystack.indexOf(toQString(find), 0, Qt::CaseInsensitive);
  if (at < 0) return std::string_view::npos;
  return from + static_cast<std::size_t>(haystack.left(at).toUtf8().size());
}

// How many bytes of `find` a match found at `at` covers in source: the same
// length for ASCII needles; for others the matched stretch measured in Qt.
std::size_t matchLength(std::string_view source, std::size_t at, std::string_view find) {
  if (isAscii(find)) return find.size();
  const QString rest = toQString(source.substr(at));
  const QString needle = toQString(find);
  return static_cast<std::size_t>(rest.left(needle.size()).toUtf8().size());
}

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// ---- numbers ----

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// "&h1F", "&o17", "&b101": a whole number in that base.
double radixValue(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int d = digitValue(c, base);
    if (d < 0) break;
    value = value * base + d;
  }
  return value;
}

// The shortest decimal form of a non-negative finite value, split at the point.
struct DecimalDigits {
  std::string whole;
  std::string fraction;
};

DecimalDigits shortestDigits(double value) {
  char buffer[512];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// value (>= 0) rounded half away from zero to `places` fraction digits.
DecimalDigits roundedDigits(double value, std::size_t places) {
  DecimalDigits digits = shortestDigits(value);
  if (digits.fraction.size() > places) {
    const bool up = digits.fraction[places] >= '5';
    digits.fraction.resize(places);
    if (up) {
      std::string all = digits.whole + digits.fraction;
      const std::size_t wholeSize = digits.whole.size();
      incrementDigits(all);
      const std::size_t newWhole = wholeSize + (all.size() - wholeSize - places);
      digits.whole = all.substr(0, newWhole);
      digits.fraction = all.substr(newWhole);
    }
  }
  digits.fraction.resize(places, '0');
  return digits;
}

bool allZero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

std::string groupThousands(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Literal mask text with its sign places filled in.
std::string renderLiteral(std::string_view mask, bool negative, bool& signShown) {
  std::string text;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '\\' && i + 1 < mask.size()) {
      text += mask[++i];
    } else if (c == '-') {
      if (negative) text += '-';
      signShown = true;
    } else if (c == '+') {
      text += negative ? '-' : '+';
      signShown = true;
    } else if (c != ',') {
      text += c;
    }
  }
  return text;
}

}  // namespace

// ---- Fields ----

std::string NthField(std::string_view text, std::string_view separator, int n) {
  if (n < 1 || text.empty()) return {};
  if (separator.empty()) return n == 1 ? std::string(text) : std::string();
  std::size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const std::size_t next = text.find(separator, start);
    if (next == std::string_view::npos) return {};
    start = next + separator.size();
  }
  const std::size_t end = text.find(separator, start);
  return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

int CountFields(std::string_view text, std::string_view separator) {
  if (text.empty()) return 0;
  if (separator.empty()) return 1;
  int count = 1;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, at + separator.size())) {
    ++count;
  }
  return count;
}

// ---- Numbers ----

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i + 1 < text.size() && text[i] == '&') {
    const char kind = asciiLower(text[i + 1]);
    const std::string_view digits = text.substr(i + 2);
    if (kind == 'h') return radixValue(digits, 16);
    if (kind == 'o') return radixValue(digits, 8);
    if (kind == 'b') return radixValue(digits, 2);
    return 0;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0;
  // An exponent counts only when digits follow it ("1e" is 1).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      i = j;
      while (i < text.size() && isDigit(text[i])) ++i;
    }
  }
  const std::string_view number = text.substr(start, i - start);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small 0: tell them by the exponent's sign.
    const std::size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && number.substr(e + 1).starts_with('-');
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(value);
  if (whole <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (whole >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(whole);
}

std::string Str(std::int64_t value) { return std::to_string(value); }

std::string Str(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  if (value == std::trunc(value) && magnitude < 1e15) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  char buffer[64];
  if (magnitude >= 1e6 || magnitude < 1e-4) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    // "1.234568e+06" -> "1.234568e+6"
    const std::size_t e = text.find('e');
    std::size_t firstDigit = e + 2;
    while (firstDigit + 1 < text.size() && text[firstDigit] == '0') text.erase(firstDigit, 1);
    return text;
  }
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

std::string Format(double value, std::string_view mask) {
  if (!std::isfinite(value)) return Str(value);
  const std::size_t point = mask.find('.');
  const std::string_view wholeMask = mask.substr(0, point);
  const std::string_view fractionMask =
      point == std::string_view::npos ? std::string_view() : mask.substr(point + 1);

  const bool percent = mask.find('%') != std::string_view::npos;
  const bool grouping = wholeMask.find(',') != std::string_view::npos;
  const auto minWhole =
      static_cast<std::size_t>(std::count(wholeMask.begin(), wholeMask.end(), '0'));
  const auto minFraction =
      static_cast<std::size_t>(std::count(fractionMask.begin(), fractionMask.end(), '0'));
  const std::size_t maxFraction = minFraction + static_cast<std::size_t>(std::count(
                                                    fractionMask.begin(), fractionMask.end(), '#'));

  DecimalDigits digits = roundedDigits(std::fabs(value) * (percent ? 100.0 : 1.0), maxFraction);
  while (digits.fraction.size() > minFraction && digits.fraction.back() == '0') {
    digits.fraction.pop_back();
  }
  const bool negative = value < 0 && !(allZero(digits.whole) && allZero(digits.fraction));
  if (allZero(digits.whole)) digits.whole = minWhole > 0 ? "0" : "";
  if (digits.whole.size() < minWhole) digits.whole.insert(0, minWhole - digits.whole.size(), '0');
  if (grouping) digits.whole = groupThousands(digits.whole);

  // Literal text before the first and after the last digit place.
  const std::size_t first = mask.find_first_of("0#");
  const std::size_t last = mask.find_last_of("0#");
  std::string_view prefix = first == std::string_view::npos ? mask : mask.substr(0, first);
  std::string_view suffix =
      last == std::string_view::npos ? std::string_view() : mask.substr(last + 1);
  if (point != std::string_view::npos) {
    // The point itself is not literal text.
    if (point < first || first == std::string_view::npos) prefix = mask.substr(0, point);
    if (last != std::string_view::npos && point > last) suffix = mask.substr(point + 1);
  }

  bool signShown = false;
  std::string text = renderLiteral(prefix, negative, signShown);
  std::string tail = renderLiteral(suffix, negative, signShown);
  if (negative && !signShown) text.insert(0, "-");
  text += digits.whole;
  if (!digits.fraction.empty()) text += '.' + digits.fraction;
  return text + tail;
}

// ---- Text ----

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (isAscii(a) && isAscii(b)) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return asciiLower(x) == asciiLower(y);
           });
  }
  return QString::compare(toQString(a), toQString(b), Qt::CaseInsensitive) == 0;
}

std::string Trim(std::string_view text) { return LTrim(RTrim(text)); }

std::string LTrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Uppercase(std::string_view text) { return fromQString(toQString(text).toUpper()); }

std::string Lowercase(std::string_view text) { return fromQString(toQString(text).toLower()); }

std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement) {
  if (find.empty()) return std::string(source);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = findIgnoringCase(source, find, 0); at != std::string_view::npos;
       at = findIgnoringCase(source, find, from)) {
    result.append(source.substr(from, at - from));
    result.append(replacement);
    from = at + std::max<std::size_t>(1, matchLength(source, at, find));
  }
  result.append(source.substr(std::min(from, source.size())));
  return result;
}

int InStr(std::string_view source, std::string_view find) { return InStr(1, source, find); }

int InStr(int start, std::string_view source, std::string_view find) {
  if (find.empty()) return 0;
  const std::size_t from = offsetOfChar(source, static_cast<std::size_t>(std::max(start, 1) - 1));
  const std::size_t at = findIgnoringCase(source, find, from);
  if (at == std::string_view::npos) return 0;
  return static_cast<int>(charCount(source.substr(0, at))) + 1;
}

int Len(std::string_view text) { return static_cast<int>(charCount(text)); }

std::string Left(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, offsetOfChar(text, static_cast<std::size_t>(count))));
}

std::string Right(std::string_view text, int count) {
  if (count <= 0) return {};
  const std::size_t total = charCount(text);
  const std::size_t keep = std::min(total, static_cast<std::size_t>(count));
  return std::string(text.substr(offsetOfChar(text, total - keep)));
}

std::string Mid(std::string_view text, int start, int count) {
  const std::size_t from = offsetOfChar(text, static_cast<std::size_t>(std::max(start, 1) - 1));
  const std::string_view rest = text.substr(from);
  if (count < 0) return std::string(rest);
  return std::string(rest.substr(0, offsetOfChar(rest, static_cast<std::size_t>(count))));
}

std::string Chr(int code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  const char32_t character = static_cast<char32_t>(code);
  return fromQString(QString::fromUcs4(&character, 1));
}

int Asc(std::string_view text) {
  if (text.empty()) return 0;
  const QList<uint> codes = toQString(text.substr(0, offsetOfChar(text, 1))).toUcs4();
  return codes.isEmpty() ? 0 : static_cast<int>(codes.front());
}

}  // namespace platform
