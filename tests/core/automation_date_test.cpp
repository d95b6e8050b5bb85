/*
 * Checks the conversion between automation dates (a count of days held in a double, with 0.0 at
 * 1899-12-30 00:00) and CalendarTime, in both directions, over the years 100 to 9999. The integer
 * part picks the day, and the fraction counts forward into that day even for negative values,
 * rounded to the nearest second. Out-of-range, non-finite and ill-formed inputs come back as
 * std::nullopt, and DaysBetween measures calendar distance rather than the plain numeric
 * difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/automation_date.h"

namespace tarnwick {
namespace {

// One second as a fraction of a day, so 54245 * kSecond is 15:04:05 (15*3600 + 4*60 + 5).
constexpr double kSecond = 1.0 / 86400;

TEST(AutomationDateTest, ConvertsKnownDatesBothWays) {
  struct Case {
    double date;
    CalendarTime time;
  };
  // Day 60 is 1900-02-28 and 61 is 1900-03-01, with no February 29 in 1900; -1.25 is day -1
  // (1899-12-29) plus a quarter day forward, 06:00.
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0}},
      {1.0, {1899, 12, 31, 0, 0, 0}},
      {2.0, {1900, 1, 1, 0, 0, 0}},
      {60.0, {1900, 2, 28, 0, 0, 0}},
      {61.0, {1900, 3, 1, 0, 0, 0}},
      {36585.0, {2000, 2, 29, 0, 0, 0}},
      {45351.0, {2024, 2, 29, 0, 0, 0}},
      {45415.0, {2024, 5, 3, 0, 0, 0}},
      {45415.0 + 54245 * kSecond, {2024, 5, 3, 15, 4, 5}},
      {-1.0, {1899, 12, 29, 0, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},
      {-365.75, {1898, 12, 30, 18, 0, 0}},
      {EarliestDate, {100, 1, 1, 0, 0, 0}},
      {EarliestDate - 0.5, {100, 1, 1, 12, 0, 0}},
      {2958465.0 + 86399 * kSecond, {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutomationDateToCalendar(c.date), c.time) << c.date;
    const std::optional<double> back = CalendarToAutomationDate(c.time);
    ASSERT_TRUE(back.has_value()) << c.date;
    // EXPECT_DOUBLE_EQ allows a few units in the last place, since times like 15:04:05 have no
    // exact binary fraction.
    EXPECT_DOUBLE_EQ(*back, c.date);
  }
}

// -0.5 and 0.5 name one instant, noon of day zero, because the fraction counts forward whatever
// the sign.
TEST(AutomationDateTest, NegativeHalfDayIsNoonOfTheEpochDay) {
  EXPECT_EQ(AutomationDateToCalendar(-0.5), (CalendarTime{1899, 12, 30, 12, 0, 0}));
  EXPECT_EQ(AutomationDateToCalendar(0.5), (CalendarTime{1899, 12, 30, 12, 0, 0}));
}

TEST(AutomationDateTest, EveryDayFollowsTheDayBeforeInTheGregorianCalendar) {
  CalendarTime expected{100, 1, 1, 0, 0, 0};
  // Walks each whole day from EarliestDate to 2958465 (9999-12-31), checking both directions while
  // stepping the expected date with DaysInMonth; ending exactly at 10000-01-01 shows no day was
  // skipped or repeated.
  for (auto day = static_cast<std::int64_t>(EarliestDate); day <= 2958465; ++day) {
    const auto date = static_cast<double>(day);
    const std::optional<CalendarTime> time = AutomationDateToCalendar(date);
    ASSERT_EQ(time, expected) << date;
    ASSERT_EQ(CalendarToAutomationDate(expected), date);
    if (++expected.day > DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  EXPECT_EQ(expected, (CalendarTime{10000, 1, 1, 0, 0, 0}));
}

TEST(AutomationDateTest, KnowsTheGregorianLeapYears) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(400));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  // A month out of range gives zero days rather than failing.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(AutomationDateTest, RoundsToTheNearestSecondForwardInTheDay) {
  struct Case {
    double date;
    CalendarTime time;
  };
  // -1.0 - 0.6 s is 0.6 s forward into 1899-12-29, so it rounds to 00:00:01; 1.9999999 is about
  // 86399.991 s into day 1 and rounds up to 86400, the start of the next day.
  const Case cases[] = {
      {0.4 * kSecond, {1899, 12, 30, 0, 0, 0}},
      {0.6 * kSecond, {1899, 12, 30, 0, 0, 1}},
      {45415.0 + 59.6 * kSecond, {2024, 5, 3, 0, 1, 0}},
      {-1.0 - 0.6 * kSecond, {1899, 12, 29, 0, 0, 1}},
      // The last half second of a day belongs to the next day, also below zero.
      {1.9999999, {1900, 1, 1, 0, 0, 0}},
      {-1.9999999, {1899, 12, 30, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutomationDateToCalendar(c.date), c.time) << c.date;
  }
}

TEST(AutomationDateTest, RejectsValuesOutsideTheYears100To9999) {
  const double rejected[] = {
      EarliestDate - 1.0,
      2958466.0,
      2958465.99999999,  // rounds into the year 10000
      -1e300,
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
  };
  for (const double date : rejected) {
    EXPECT_EQ(AutomationDateToCalendar(date), std::nullopt) << date;
  }
  // EarliestDate - 1.0 + 0.6 s lies in the day of EarliestDate at 86400 - 0.6 = 86399.4 s, which
  // rounds down to 23:59:59 and is accepted, while EarliestDate - 1.0 itself is rejected.
  EXPECT_EQ(AutomationDateToCalendar(EarliestDate - 1.0 + 0.6 * kSecond),
            (CalendarTime{100, 1, 1, 23, 59, 59}));
}

TEST(AutomationDateTest, RejectsCalendarFieldsThatNeedCorrection) {
  const CalendarTime rejected[] = {
      {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
      {2024, 13, 1, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 4, 31, 0, 0, 0},
      {2024, 2, 30, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
      {2024, 5, 3, 24, 0, 0}, {2024, 5, 3, 0, 60, 0}, {2024, 5, 3, 0, 0, 60},
      {2024, 5, 3, -1, 0, 0}, {2024, 5, 3, 0, -1, 0}, {2024, 5, 3, 0, 0, -1},
  };
  for (const CalendarTime& time : rejected) {
    EXPECT_EQ(CalendarToAutomationDate(time), std::nullopt)
        << time.year << "-" << time.month << "-" << time.day << " " << time.hour << ":"
        << time.minute << ":" << time.second;
  }
}

TEST(AutomationDateTest, MeasuresDaysOnTheCalendar) {
  struct Case {
    double from;
    double to;
    double days;
  };
  // DaysBetween follows the calendar: -1.25 (1899-12-29 06:00) to -2.75 (1899-12-28 18:00) is 12
  // hours back, -0.5, not the numeric -1.5.
  const Case cases[] = {
      {45415.0, 45427.0, 12.0}, {45415.0, 45412.0, -3.0},
      {45415.0, 45417.5, 2.5},  {45415.0, EarliestDate, -702849.0},
      {0.0, -1.25, -0.75},  // 1899-12-29 06:00 is 18 hours before 1899-12-30
      {-1.25, 0.0, 0.75},       {-1.25, -2.75, -0.5},
      {-0.5, 0.5, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DaysBetween(c.from, c.to), c.days) << c.from << " to " << c.to;
  }
}

}  // namespace
}  // namespace tarnwick
