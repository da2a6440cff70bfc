#pragma once

#include "locker/launch/LogEntry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace locker {

// This run's event log, never stored: the records LogEntry writes, one after
// another, each starting with its carriage return.
class EventLog {
 public:
  EventLog() = default;
  // A log holding `text` as it stands.
  explicit EventLog(std::string text) : text_(std::move(text)) {}

  void append(const LogEntry& entry) { text_ += entry.record(); }
  void clear() { text_.clear(); }
  bool empty() const { return text_.empty(); }
  // The whole log as it is mailed.
  const std::string& text() const { return text_; }
  // The text after each carriage return, oldest first; views into text().
  std::vector<std::string_view> records() const;

  bool operator==(const EventLog&) const = default;

 private:
  std::string text_;
};

}  // namespace locker
