// Date-times as automation dates: a double counting days from 1899-12-30 00:00 local
// time. The whole part is the day; the fraction is the time of day, counted forward
// from midnight also for negative values, so -1.25 is 1899-12-29 06:00.
#pragma once

#include <optional>

namespace tarnwick {

// 100-01-01 00:00, the earliest automation date and the value of every unreadable date.
inline constexpr double EarliestDate = -657434.0;

// A calendar date and time of day in the Gregorian calendar, years 100 to 9999.
struct CalendarTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

bool IsLeapYear(int year);
// Days of the month (1-12) in the year; 0 for a month outside 1-12.
int DaysInMonth(int year, int month);

// The calendar time of an automation date, rounded to the nearest second; nullopt when
// the value is not a number or its date lies outside the years 100 to 9999.
std::optional<CalendarTime> AutomationDateToCalendar(double date);

// The automation date of a calendar time; nullopt unless every field is in its range
// (year 100-9999, a day that exists in its month, hour 0-23, minute and second 0-59).
std::optional<double> CalendarToAutomationDate(const CalendarTime& time);
// The same, millisecond (0-999) later within its second; nullopt also for a millisecond
// outside 0-999.
std::optional<double> CalendarToAutomationDate(const CalendarTime& time, int millisecond);

// The time from one automation date to another in days, measured on the calendar: from
// -1.25 (1899-12-29 06:00) to 0 (1899-12-30 00:00) is 0.75 days.
double DaysBetween(double from, double to);

}  // namespace tarnwick
