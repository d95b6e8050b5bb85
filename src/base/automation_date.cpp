#include "base/automation_date.h"

#include <cmath>
#include <cstdint>

namespace tarnwick {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
// Automation dates at or beyond these bounds lie outside the years 100 to 9999.
constexpr double kBeforeEarliest = EarliestDate - 1.0;
constexpr double kPastLatest = 2958466.0;
// Days from 0000-03-01, where the first 400-year era of the calendar count starts, to
// 1899-12-30.
constexpr std::int64_t kEraZeroToEpoch = 693899;

// Days from 1899-12-30 to a Gregorian date, counting in 400-year eras that start on
// 1 March so that the leap day ends each era's years.
std::int64_t DaySerialFromCivil(int year, int month, int day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - kEraZeroToEpoch;
}

CalendarTime CivilFromDaySerial(std::int64_t serial) {
  const std::int64_t z = serial + kEraZeroToEpoch;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  CalendarTime time;
  time.day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  time.month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  time.year = static_cast<int>(year_of_era + era * 400 + (time.month <= 2 ? 1 : 0));
  return time;
}

// The day of an automation date and the part of that day elapsed, in [0, 1).
struct DayAndFraction {
  double day;
  double fraction;
};

DayAndFraction SplitDate(double date) {
  const double day = std::trunc(date);
  return {day, std::fabs(date - day)};
}

// An automation date as a count of days that grows steadily with the time.
double LinearDays(double date) {
  const DayAndFraction split = SplitDate(date);
  return split.day + split.fraction;
}

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarTime> AutomationDateToCalendar(double date) {
  if (!(date > kBeforeEarliest && date < kPastLatest)) {
    return std::nullopt;
  }
  const DayAndFraction split = SplitDate(date);
  auto serial = static_cast<std::int64_t>(split.day);
  auto seconds = static_cast<int>(std::lround(split.fraction * kSecondsPerDay));
  if (seconds == kSecondsPerDay) {
    ++serial;
    seconds = 0;
  }
  CalendarTime time = CivilFromDaySerial(serial);
  if (time.year > 9999) {
    return std::nullopt;
  }
  time.hour = seconds / 3600;
  time.minute = seconds / 60 % 60;
  time.second = seconds % 60;
  return time;
}

std::optional<double> CalendarToAutomationDate(const CalendarTime& time) {
  if (time.year < 100 || time.year > 9999 || time.day < 1 ||
      time.day > DaysInMonth(time.year, time.month) || time.hour < 0 || time.hour > 23 ||
      time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 59) {
    return std::nullopt;
  }
  const auto day = static_cast<double>(DaySerialFromCivil(time.year, time.month, time.day));
  const double fraction =
      static_cast<double>(time.hour * 3600 + time.minute * 60 + time.second) / kSecondsPerDay;
  return day >= 0 ? day + fraction : day - fraction;
}

std::optional<double> CalendarToAutomationDate(const CalendarTime& time, int millisecond) {
  const std::optional<double> second = CalendarToAutomationDate(time);
  if (!second || millisecond < 0 || millisecond > 999) {
    return std::nullopt;
  }
  const double fraction = millisecond / (kSecondsPerDay * 1000.0);
  return *second >= 0 ? *second + fraction : *second - fraction;
}

double DaysBetween(double from, double to) {
  return LinearDays(to) - LinearDays(from);
}

}  // namespace tarnwick
