#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A moment shown in local time, as the class library's Date: a new Date is now.
class Date {
 public:
  Date();  // now
  static Date fromSecsSinceEpoch(std::int64_t seconds);
  // Local date and time; an invalid date (month 13) is rejected with RuntimeError.
  static Date fromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;   // 0..23
  int Minute() const;
  int Second() const;

  // Local wall-clock seconds since 1904-01-01 00:00, the class library's count.
  double TotalSeconds() const;
  std::int64_t SecsSinceEpoch() const { return msecsSinceEpoch_ / 1000; }

  // The system locale's short date and short time formats.
  std::string ShortDate() const;
  std::string ShortTime() const;

 private:
  explicit Date(std::int64_t msecsSinceEpoch) : msecsSinceEpoch_(msecsSinceEpoch) {}
  std::int64_t msecsSinceEpoch_;
};

}  // namespace platform
