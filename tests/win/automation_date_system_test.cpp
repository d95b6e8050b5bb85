// Our automation-date conversion against the system's.
#include <windows.h>

#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/automation_date.h"
#include "base/local_clock.h"

namespace tarnwick {
namespace {

// One second as a fraction of a day, since automation dates count days.
constexpr double kSecond = 1.0 / 86400;

// Milliseconds are left at zero, so every time handed to the system is a whole second.
SYSTEMTIME SystemTimeOf(const CalendarTime& time) {
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(time.year);
  system.wMonth = static_cast<WORD>(time.month);
  system.wDay = static_cast<WORD>(time.day);
  system.wHour = static_cast<WORD>(time.hour);
  system.wMinute = static_cast<WORD>(time.minute);
  system.wSecond = static_cast<WORD>(time.second);
  return system;
}

// Yields nullopt where the system refuses the date; otherwise the system's fields are copied into
// a CalendarTime.
std::optional<CalendarTime> SystemCalendar(double date) {
  SYSTEMTIME system{};
  if (!VariantTimeToSystemTime(date, &system)) {
    return std::nullopt;
  }
  return CalendarTime{system.wYear, system.wMonth,  system.wDay,
                      system.wHour, system.wMinute, system.wSecond};
}

// Days from the earliest to the latest date in uneven steps, each at a different time of
// day, plus the ends of the range and the days around 1899-12-30.
std::vector<CalendarTime> SpreadOfTimes() {
  std::vector<CalendarTime> times;
  std::int64_t second_of_day = 0;
  // Steps of 997 days, so the sampled days fall at uneven places in the months and years across
  // the range.
  for (auto day = static_cast<std::int64_t>(EarliestDate); day <= 2958465; day += 997) {
    // Each day is given a different time: the first step gives 7919 seconds, which is 02:11:59,
    // and the next gives 15838, which is 04:23:58.
    second_of_day = (second_of_day + 7919) % 86400;
    CalendarTime time = AutomationDateToCalendar(static_cast<double>(day)).value();
    time.hour = static_cast<int>(second_of_day / 3600);
    time.minute = static_cast<int>(second_of_day / 60 % 60);
    time.second = static_cast<int>(second_of_day % 60);
    times.push_back(time);
  }
  // Includes negative and fractional dates on both sides of zero, where the date and the time of
  // day can move in opposite directions.
  for (const double date : {EarliestDate, -1.25, -1.0, -0.75, 0.0, 0.5, 1.25, 2958465.0}) {
    times.push_back(AutomationDateToCalendar(date).value());
  }
  times.push_back({9999, 12, 31, 23, 59, 59});
  times.push_back({2024, 2, 29, 12, 0, 0});
  return times;
}

TEST(AutomationDateSystemTest, CalendarToDateAgreesWithTheSystem) {
  for (const CalendarTime& time : SpreadOfTimes()) {
    SYSTEMTIME system = SystemTimeOf(time);
    double expected = 0;
    // ASSERT ends the test at the first time the system refuses, since there is then no answer to
    // compare with.
    ASSERT_TRUE(SystemTimeToVariantTime(&system, &expected));
    const std::optional<double> ours = CalendarToAutomationDate(time);
    ASSERT_TRUE(ours.has_value());
    // 1e-9 of a day is about 86 microseconds, far below the one-second resolution of the times.
    EXPECT_NEAR(*ours, expected, 1e-9) << time.year << "-" << time.month << "-" << time.day;
  }
}

TEST(AutomationDateSystemTest, DateToCalendarAgreesWithTheSystem) {
  for (const CalendarTime& time : SpreadOfTimes()) {
    const double date = CalendarToAutomationDate(time).value();
    // A quarter of a second either way rounds back to the same second on both sides.
    for (const double offset : {0.0, 0.25 * kSecond, -0.25 * kSecond}) {
      const double shifted = date + offset;
      EXPECT_EQ(AutomationDateToCalendar(shifted), SystemCalendar(shifted)) << shifted;
    }
  }
  // Dates just outside the range at either end, and values far outside it, must be refused by both
  // conversions.
  for (const double date : {EarliestDate - 1.0, 2958466.0, -1e7, 1e7}) {
    EXPECT_EQ(SystemCalendar(date), std::nullopt) << date;
    EXPECT_EQ(AutomationDateToCalendar(date), std::nullopt) << date;
  }
}

TEST(AutomationDateSystemTest, LocalClockReadsTheSystemsLocalTime) {
  const auto system_now = [] {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    local.wMilliseconds = 0;
    double date = 0;
    EXPECT_TRUE(SystemTimeToVariantTime(&local, &date));
    return date;
  };
  // Our reading must fall between two system readings with their milliseconds dropped, allowing a
  // slack of 1e-9 of a day.
  const double before = system_now();
  const double ours = LocalClock().Now();
  const double after = system_now();
  EXPECT_GE(ours, before - 1e-9);
  EXPECT_LE(ours, after + 1e-9);
}

}  // namespace
}  // namespace tarnwick
