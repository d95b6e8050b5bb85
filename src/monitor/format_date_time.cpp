/*
 * Formats automation dates with its own picture language instead of the system's. A picture is
 * scanned in runs of one character, and each run is either a field of the calendar time or copied
 * as it is. FormatDateTimeText picks a style's date and time pictures from a fixed table and
 * switches them to 24 hours when asked or when the clock says so. It then formats the given time,
 * or now.
 */
#include "monitor/format_date_time.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/automation_date.h"

namespace tarnwick {
namespace {

// Pads with zeros on the left up to width but never cuts, so 2024 with width 2 stays "2024".
std::string Padded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return digits;
}

// A run of one letter prints the number as it is, a longer run with at least two digits.
std::string Number(int value, std::size_t run) {
  return Padded(value, std::min<std::size_t>(run, 2));
}

// The text of one run of a field letter; nullopt when the letter is no field.
using FieldText = std::optional<std::string> (*)(const CalendarTime&, char, std::size_t, bool);

std::optional<std::string> DateField(const CalendarTime& time, char letter, std::size_t run,
                                     bool /*force24*/) {
  switch (letter) {
    case 'y':
      // Three or more y give the full year padded to four digits; one or two give the year mod
      // 100, so 2005 prints "5" with "y" and "05" with "yy".
      return run >= 3 ? Padded(time.year, 4) : Number(time.year % 100, run);
    case 'M':
      return Number(time.month, run);
    case 'd':
      return Number(time.day, run);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> TimeField(const CalendarTime& time, char letter, std::size_t run,
                                     bool force24) {
  switch (letter) {
    case 'h':
      if (!force24) {
        // The 12-hour form maps 0 and 12 to 12 and 13 to 1; with force24 the case falls through to
        // the 24-hour hour.
        return Number(time.hour % 12 == 0 ? 12 : time.hour % 12, run);
      }
      [[fallthrough]];
    case 'H':
      return Number(time.hour, run);
    case 'm':
      return Number(time.minute, run);
    case 's':
      return Number(time.second, run);
    default:
      return std::nullopt;
  }
}

std::string FormatPicture(const CalendarTime& time, std::string_view picture, FieldText field,
                          bool force24) {
  std::string text;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char letter = picture[i];
    std::size_t run = 1;
    // A run is the longest stretch of one character, so "yyyyMMdd" splits into yyyy, MM and dd,
    // and "hh:mm" into hh, ":" and mm.
    while (i + run < picture.size() && picture[i + run] == letter) {
      ++run;
    }
    if (const std::optional<std::string> value = field(time, letter, run, force24)) {
      text += *value;
    } else {
      // The bytes of multi-byte characters such as 年 are never field letters, so they pass through
      // unchanged.
      text.append(picture.substr(i, run));
    }
    i += run;
  }
  return text;
}

struct StylePictures {
  std::string_view date;
  std::string_view time;
  std::string_view month_day;
  std::string_view hour_minute;
  std::string_view minute_second;
};

// The date pictures of styles 0 to 2 end in a space so that date and time join as "2024-05-03
// 15:04:05"; part 1 trims that space.
constexpr std::array<StylePictures, 4> kStyles = {{
    {"yyyy年MM月dd日 ", "hh时mm分ss秒", "MM月dd日", "hh时mm分", "mm分ss秒"},
    {"yyyy-MM-dd ", "hh:mm:ss", "MM-dd", "hh:mm", "mm:ss"},
    {"yyyy/MM/dd ", "hh/mm/ss", "MM/dd", "hh/mm", "mm/ss"},
    {"yyyyMMdd", "hhmmss", "MMdd", "hhmm", "mmss"},
}};

struct ChosenPictures {
  std::string date;
  std::string time;
};

std::string_view WithoutBlanks(std::string_view text) {
  while (text.starts_with(' ')) {
    text.remove_prefix(1);
  }
  while (text.ends_with(' ')) {
    text.remove_suffix(1);
  }
  return text;
}

ChosenPictures PicturesOfPart(const StylePictures& style, std::optional<int> part) {
  switch (part.value_or(0)) {
    case 1:
      return {std::string(WithoutBlanks(style.date)), {}};
    case 2:
      return {std::string(style.month_day), {}};
    case 3:
      return {{}, std::string(style.time)};
    case 4:
      return {{}, std::string(style.hour_minute)};
    case 5:
      return {{}, std::string(style.minute_second)};
    default:
      return {std::string(style.date), std::string(style.time)};
  }
}

// Every "hh" becomes "HH".
std::string With24Hours(std::string picture) {
  // The search resumes at the replaced position, and "HH" never matches "hh", so each pair is
  // replaced once and "hhh" becomes "HHh".
  for (std::size_t at = picture.find("hh"); at != std::string::npos; at = picture.find("hh", at)) {
    picture.replace(at, 2, "HH");
  }
  return picture;
}

}  // namespace

std::string FormatWithPictures(double time, std::string_view date_picture,
                               std::string_view time_picture, bool force24) {
  const std::optional<CalendarTime> calendar = AutomationDateToCalendar(time);
  if (!calendar) {
    return {};
  }
  // Date fields are read only in the date picture and time fields only in the time picture, so an
  // "m" in the date picture stays a literal letter.
  return FormatPicture(*calendar, date_picture, DateField, force24) +
         FormatPicture(*calendar, time_picture, TimeField, force24);
}

std::string FormatDateTimeText(std::optional<double> time, std::optional<int> style,
                               std::optional<int> part, std::optional<int> hour_mode,
                               const Clock& clock) {
  // A style outside 0 to 3 falls back to 0, so style 7 formats like "2024年05月03日 15时04分05秒".
  const int style_index = style && *style >= 0 && *style <= 3 ? *style : 0;
  ChosenPictures pictures = PicturesOfPart(kStyles[style_index], part);
  const bool hours_of_24 = hour_mode == 2 || (hour_mode != 1 && clock.Uses24HourTime());
  if (hours_of_24) {
    // The switch to 24 hours rewrites the picture itself, so FormatWithPictures is called without
    // force24.
    pictures.time = With24Hours(std::move(pictures.time));
  }
  return FormatWithPictures(time ? *time : clock.Now(), pictures.date, pictures.time);
}

}  // namespace tarnwick
