#include <windows.h>

#include <string>

#include "base/automation_date.h"
#include "base/local_clock.h"
#include "base/text_to_int.h"

namespace tarnwick {
namespace {

// The local time of the moment, with its millisecond or without.
double LocalTime(bool with_millisecond) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const CalendarTime time{local.wYear, local.wMonth,  local.wDay,
                          local.wHour, local.wMinute, local.wSecond};
  return CalendarToAutomationDate(time, with_millisecond ? local.wMilliseconds : 0)
      .value_or(EarliestDate);
}

class WindowsClock final : public Clock {
 public:
  double Now() const override { return LocalTime(false); }

  double NowToTheMillisecond() const override { return LocalTime(true); }

  // The locale item LOCALE_ITIME is "1" for 24 hours and "0" for 12 hours.
  bool Uses24HourTime() const override {
    wchar_t item[4] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, item, 4) == 0) {
      return false;
    }
    std::string ascii;
    for (const wchar_t* c = item; *c != L'\0'; ++c) {
      ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    return TextToInt(ascii) == 1;
  }
};

}  // namespace

const Clock& LocalClock() {
  static const WindowsClock clock;
  return clock;
}

}  // namespace tarnwick
