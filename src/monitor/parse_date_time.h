// Reading the date-time texts of the registers and of the user.
#pragma once

#include <string_view>

namespace tarnwick {

// The automation date of a UTF-8 text of the form year, month, day and optionally hours,
// minutes and seconds, for example 2024-05-03, 2024/5/3, 2024.05.03, 20240503,
// 2024年5月3日, 2024-05-03 08:30:00 or 2024年5月3日8时30分0秒. The year has up to four
// digits, the other numbers up to two, each followed by an optional separator:
//   after the year    年 - / . :
//   after the month   月 - / . :
//   after the day     日 (then an optional blank), or one of: blank - / . :
//   after the hours   时 - / . :
//   after the minutes 分 - / . :
//   after the seconds 秒
// Full-width digits, signs and blanks count as ASCII. The text must end after these,
// and every number must lie in its range: year 100-9999, a day that exists in its month
// under the Gregorian leap-year rule, hour 0-23, minute and second 0-59. Any other
// text, the empty text included, gives EarliestDate.
double ParseDateTime(std::string_view utf8);

}  // namespace tarnwick
