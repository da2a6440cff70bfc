#include "platform/core/Date.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DateTest, LocalFieldsAndTheClassLibrarysSecondCount) {
  const Date date = Date::fromLocal(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(date.Year(), 2024);
  EXPECT_EQ(date.Month(), 2);
  EXPECT_EQ(date.Day(), 29);
  EXPECT_EQ(date.Hour(), 13);
  EXPECT_EQ(date.Minute(), 5);
  EXPECT_EQ(date.Second(), 9);
  // Whole local days from 1904-01-01 to 2024-02-29 are 43889.
  EXPECT_DOUBLE_EQ(date.TotalSeconds(), 43889.0 * 86400 + 13 * 3600 + 5 * 60 + 9);
  EXPECT_FALSE(date.ShortDate().empty());
  EXPECT_FALSE(date.ShortTime().empty());
  EXPECT_THROW(Date::fromLocal(2023, 2, 29), RuntimeError);
}

TEST(DateTest, NowLiesBetweenTwoReadingsOfTheClock) {
  const std::int64_t before = Date::fromSecsSinceEpoch(std::time(nullptr)).SecsSinceEpoch();
  const Date now;
  const std::int64_t after = std::time(nullptr);
  EXPECT_LE(before, now.SecsSinceEpoch());
  EXPECT_GE(after, now.SecsSinceEpoch());
}

}  // namespace
}  // namespace platform
