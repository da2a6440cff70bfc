#include "locker/launch/LogEntry.h"

#include "locker/core/FieldText.h"

namespace locker {

std::string LogEntry::alertLine() const {
  return when.ShortDate() + " - " + when.ShortTime() + '\t' + controlsAsSpaces(what) + '\t' +
         controlsAsSpaces(by) + '\t' + controlsAsSpaces(action);
}

std::string LogEntry::record() const { return '\r' + alertLine(); }

}  // namespace locker
