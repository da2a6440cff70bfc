#include "platform/system/DesktopExecLine.h"

#include <string_view>

namespace platform {
namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string doublePercents(const std::string& argument) {
  std::string out;
  for (char c : argument) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string quoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string::npos)
    return doublePercents(argument);
  std::string quoted = "\"";
  for (char c : doublePercents(argument)) {
    if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string desktopExecLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv) {
    if (!line.empty()) line += ' ';
    line += quoteArgument(argument);
  }
  return line;
}

}  // namespace platform
