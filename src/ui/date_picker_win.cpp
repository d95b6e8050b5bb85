/*
 * Converts between a date-time picker's SYSTEMTIME and automation dates held as doubles.
 * SetPickerDate goes through AutomationDateToCalendar and DTM_SETSYSTEMTIME, ChangedDate reads a
 * change notification back through DateOf, and ShowDatesAsDays sets the picker's display format.
 */
#include "ui/date_picker_win.h"

#include "base/automation_date.h"

namespace tarnwick {
namespace {

// The weekday and milliseconds of the SYSTEMTIME are not passed on.
std::optional<double> DateOf(const SYSTEMTIME& time) {
  return CalendarToAutomationDate(
      CalendarTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond});
}

}  // namespace

void ShowDatesAsDays(HWND picker) {
  SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy-MM-dd"));
}

bool SetPickerDate(HWND picker, double date) {
  const std::optional<CalendarTime> calendar = AutomationDateToCalendar(date);
  // A date with no calendar form returns before any message is sent, so the picker keeps its
  // value.
  if (!calendar) {
    return false;
  }
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(calendar->year);
  time.wMonth = static_cast<WORD>(calendar->month);
  time.wDay = static_cast<WORD>(calendar->day);
  time.wHour = static_cast<WORD>(calendar->hour);
  time.wMinute = static_cast<WORD>(calendar->minute);
  time.wSecond = static_cast<WORD>(calendar->second);
  return SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)) != 0;
}

std::optional<double> ChangedDate(const NMDATETIMECHANGE& change) {
  // Any flag other than GDT_VALID means st holds no date, so it is not read.
  if (change.dwFlags != GDT_VALID) {
    return std::nullopt;
  }
  return DateOf(change.st);
}

}  // namespace tarnwick
