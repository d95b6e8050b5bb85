// Date-time texts for the lists, the editors and the stored expiry dates. The pictures
// are formatted by our own code, so every system gives the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/local_clock.h"

namespace tarnwick {

// The date picture formatted with the date of time, followed by the time picture
// formatted with its time of day. Date fields: y (year without century), yy (the same
// with two digits), yyyy (the year with four digits; longer runs too), M and MM (month),
// d and dd (day). Time fields: h and hh (hour of 12, 12 for noon and midnight), H and HH
// (hour of 24), m and mm (minutes), s and ss (seconds). A single letter prints the
// number without a leading zero; two or more letters print at least two digits. Every
// other character is copied as it is; no AM/PM marker is printed. force24 formats h
// like H. The empty text when time is not a date of the years 100 to 9999.
std::string FormatWithPictures(double time, std::string_view date_picture,
                               std::string_view time_picture, bool force24 = false);

// The date-time as a text in one of four styles, showing one part of it:
//   time       omitted: now, from clock
//   style      0: 2024年05月03日 15时04分05秒   1: 2024-05-03 15:04:05
//              2: 2024/05/03 15/04/05          3: 20240503150405
//              any other or omitted: 0
//   part       1: date   2: month and day   3: time of day   4: hour and minute
//              5: minute and second   any other or omitted: date and time of day
//   hour_mode  1: 12 hours   2: 24 hours   any other or omitted: as the clock's locale
std::string FormatDateTimeText(std::optional<double> time = std::nullopt,
                               std::optional<int> style = std::nullopt,
                               std::optional<int> part = std::nullopt,
                               std::optional<int> hour_mode = std::nullopt,
                               const Clock& clock = LocalClock());

}  // namespace tarnwick
