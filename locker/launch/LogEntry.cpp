#include "locker/launch/LogEntry.h"

namespace locker {
namespace {

std::string withoutControls(std::string text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7f) c = ' ';
  }
  return text;
}

}  // namespace

std::string LogEntry::alertLine() const {
  return when.ShortDate() + " - " + when.ShortTime() + '\t' + withoutControls(what) + '\t' +
         withoutControls(by) + '\t' + withoutControls(action);
}

std::string LogEntry::record() const { return '\r' + alertLine(); }

}  // namespace locker
