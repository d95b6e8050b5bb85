/*
 * Tests two formatters of OLE automation dates. FormatDateTimeText takes a style, a part and an
 * hour mode, each with a fallback when it is missing or out of range. FormatWithPictures fills
 * field letters in a date picture and a time picture and copies all other text. A FixedClock gives
 * "now" when no time is passed and gives the locale's 12- or 24-hour choice when the hour mode is
 * not 1 or 2.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/automation_date.h"
#include "base/fixed_clock.h"
#include "monitor/format_date_time.h"

namespace tarnwick {
namespace {

// value() throws if the calendar time can't be converted, so a bad constant fails the test at
// once.
double DateOf(const CalendarTime& time) {
  return CalendarToAutomationDate(time).value();
}

// 2024-05-03 15:04:05
const double kAfternoon = DateOf({2024, 5, 3, 15, 4, 5});

// What each style prints for kAfternoon.
struct StyleTexts {
  // Hour mode 1 is 12-hour and 2 is 24-hour. The 12-hour texts have no AM/PM marker, so 15:04
  // prints as 03:04.
  int style;
  std::string_view date;
  std::string_view separator;
  std::string_view time_24;
  std::string_view time_12;
  std::string_view month_day;
  std::string_view hour_minute_24;
  std::string_view hour_minute_12;
  std::string_view minute_second;
};

// Style 3 has an empty separator, so the date and time run together.
constexpr StyleTexts kStyleTexts[] = {
    {0, "2024年05月03日", " ", "15时04分05秒", "03时04分05秒", "05月03日", "15时04分", "03时04分",
     "04分05秒"},
    {1, "2024-05-03", " ", "15:04:05", "03:04:05", "05-03", "15:04", "03:04", "04:05"},
    {2, "2024/05/03", " ", "15/04/05", "03/04/05", "05/03", "15/04", "03/04", "04/05"},
    {3, "20240503", "", "150405", "030405", "0503", "1504", "0304", "0405"},
};

TEST(FormatDateTimeTextTest, PrintsEveryPartOfEveryStyleInBothHourModes) {
  const FixedClock clock(0.0);
  for (const StyleTexts& s : kStyleTexts) {
    // Parts 0 to 5 are: date and time, date only, month and day, time, hour and minute, and minute
    // and second.
    for (const int hour_mode : {1, 2}) {
      const bool h24 = hour_mode == 2;
      const std::string time(h24 ? s.time_24 : s.time_12);
      const std::string expected[] = {
          std::string(s.date) + std::string(s.separator) + time,
          std::string(s.date),
          std::string(s.month_day),
          time,
          std::string(h24 ? s.hour_minute_24 : s.hour_minute_12),
          std::string(s.minute_second),
      };
      for (int part = 0; part <= 5; ++part) {
        EXPECT_EQ(FormatDateTimeText(kAfternoon, s.style, part, hour_mode, clock), expected[part])
            << "style " << s.style << ", part " << part << ", hour mode " << hour_mode;
      }
    }
  }
}

// Styles 4, 7 and -1 fall back to style 0, and parts 6, 9 and -1 fall back to part 0.
TEST(FormatDateTimeTextTest, OtherOrOmittedStyleAndPartMeanStyleZeroWithDateAndTime) {
  const FixedClock clock(0.0);
  const std::string full = "2024年05月03日 15时04分05秒";
  EXPECT_EQ(FormatDateTimeText(kAfternoon, std::nullopt, std::nullopt, 2, clock), full);
  for (const int style : {7, 4, -1}) {
    EXPECT_EQ(FormatDateTimeText(kAfternoon, style, 0, 2, clock), full) << style;
  }
  for (const int part : {9, 6, -1}) {
    EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, part, 2, clock), "2024-05-03 15:04:05") << part;
  }
}

// An omitted hour mode, and any value other than 1 or 2, follows the clock's locale flag. An
// explicit 1 or 2 overrides the locale.
TEST(FormatDateTimeTextTest, OtherOrOmittedHourModeFollowsTheLocale) {
  const FixedClock locale_24(0.0, true);
  const FixedClock locale_12(0.0, false);
  for (const std::optional<int> hour_mode : {std::optional<int>(), std::optional<int>(0),
                                             std::optional<int>(3), std::optional<int>(-1)}) {
    EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, 3, hour_mode, locale_24), "15:04:05");
    EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, 3, hour_mode, locale_12), "03:04:05");
  }
  EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, 3, 1, locale_24), "03:04:05");
  EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, 3, 2, locale_12), "15:04:05");
}

// With no time given, the clock's now is formatted; the clock here stands at kAfternoon.
TEST(FormatDateTimeTextTest, OmittedTimeIsTheClocksNow) {
  const FixedClock clock(kAfternoon);
  EXPECT_EQ(FormatDateTimeText(std::nullopt, 1, 1, 2, clock), "2024-05-03");
  EXPECT_EQ(FormatDateTimeText(std::nullopt, 3, 0, 2, clock), "20240503150405");
  // A given 0 is 1899-12-30, not now.
  EXPECT_EQ(FormatDateTimeText(0.0, 1, 1, 2, clock), "1899-12-30");
}

// A date before EarliestDate, NaN, or a now of 3e6 days (past year 9999) all give empty text.
// EarliestDate itself still prints as 0100-01-01.
TEST(FormatDateTimeTextTest, DateOutsideTheCalendarGivesTheEmptyText) {
  const FixedClock clock(0.0);
  EXPECT_EQ(FormatDateTimeText(EarliestDate - 1.0, 1, 0, 2, clock), "");
  EXPECT_EQ(FormatDateTimeText(std::numeric_limits<double>::quiet_NaN(), 1, 0, 2, clock), "");
  EXPECT_EQ(FormatDateTimeText(std::nullopt, 1, 0, 2, FixedClock(3e6)), "");
  EXPECT_EQ(FormatDateTimeText(EarliestDate, 1, 1, 2, clock), "0100-01-01");
}

// One y gives the year within its century without padding (2009 gives "9"). yy pads that to two
// digits, and four or more y give "2024". h is 12-hour, so midnight and noon are both 12. H is
// 24-hour, and force24 makes h act like H. Single letters don't pad and doubled ones do.
TEST(FormatWithPicturesTest, FormatsFieldsAndCopiesOtherText) {
  struct Case {
    CalendarTime time;
    std::string_view date_picture;
    std::string_view time_picture;
    bool force24;
    std::string_view text;
  };
  const Case cases[] = {
      {{2024, 5, 3, 15, 4, 5}, "y-M-d ", "h:m:s", false, "24-5-3 3:4:5"},
      {{2024, 5, 3, 15, 4, 5}, "yy/MM/dd ", "H.mm.ss", false, "24/05/03 15.04.05"},
      {{2024, 5, 3, 15, 4, 5}, "yyyyy", "hh", true, "202415"},
      {{2024, 12, 25, 0, 30, 0}, "", "hh:mm H:mm", false, "12:30 0:30"},
      {{2024, 12, 25, 12, 0, 9}, "", "hh:mm:ss", false, "12:00:09"},
      {{2009, 1, 2, 0, 0, 0}, "y yy", "", false, "9 09"},
      {{2024, 5, 3, 15, 4, 5}, "到期 yyyy年MM月dd日 (ab)", "", false, "到期 2024年05月03日 (ab)"},
      // Letters of the other picture are text: a date picture has no hours and the time
      // picture no year.
      {{2024, 5, 3, 15, 4, 5}, "hh ", "yyyy", false, "hh yyyy"},
      {{2024, 5, 3, 15, 4, 5}, "", "", false, ""},
  };
  for (const Case& c : cases) {
    // The date picture is filled first and the time picture right after it, with no separator
    // added, so any space must be inside a picture.
    EXPECT_EQ(FormatWithPictures(DateOf(c.time), c.date_picture, c.time_picture, c.force24), c.text)
        << c.date_picture << "|" << c.time_picture;
  }
}

}  // namespace
}  // namespace tarnwick
