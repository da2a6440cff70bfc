#include "locker/launch/EventLog.h"

namespace locker {

std::vector<std::string_view> EventLog::records() const {
  const std::string_view log = text_;
  std::vector<std::string_view> found;
  std::size_t start = log.find('\r');
  while (start != std::string_view::npos) {
    const std::size_t next = log.find('\r', start + 1);
    found.push_back(
        log.substr(start + 1, next == std::string_view::npos ? next : next - start - 1));
    start = next;
  }
  return found;
}

}  // namespace locker
