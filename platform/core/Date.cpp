#include "platform/core/Date.h"

#include "platform/core/Errors.h"

#include <QDateTime>
#include <QLocale>

namespace platform {
namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

QDateTime local(std::int64_t msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime); }

}  // namespace

Date::Date() : msecsSinceEpoch_(QDateTime::currentMSecsSinceEpoch()) {}

Date Date::fromSecsSinceEpoch(std::int64_t seconds) { return Date(seconds * 1000); }

Date Date::fromLocal(int year, int month, int day, int hour, int minute, int second) {
  const QDateTime moment(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
  if (!moment.isValid()) throw RuntimeError("Invalid date");
  return Date(moment.toMSecsSinceEpoch());
}

int Date::Year() const { return local(msecsSinceEpoch_).date().year(); }
int Date::Month() const { return local(msecsSinceEpoch_).date().month(); }
int Date::Day() const { return local(msecsSinceEpoch_).date().day(); }
int Date::Hour() const { return local(msecsSinceEpoch_).time().hour(); }
int Date::Minute() const { return local(msecsSinceEpoch_).time().minute(); }
int Date::Second() const { return local(msecsSinceEpoch_).time().second(); }

double Date::TotalSeconds() const {
  const QDateTime moment = local(msecsSinceEpoch_);
  return static_cast<double>(msecsSinceEpoch_ / 1000 + moment.offsetFromUtc() + kSeconds1904To1970);
}

std::string Date::ShortDate() const {
  return QLocale::system()
      .toString(local(msecsSinceEpoch_).date(), QLocale::ShortFormat)
      .toStdString();
}

std::string Date::ShortTime() const {
  return QLocale::system()
      .toString(local(msecsSinceEpoch_).time(), QLocale::ShortFormat)
      .toStdString();
}

}  // namespace platform
