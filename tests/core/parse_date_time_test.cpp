/*
 * Checks ParseDateTime against the date and time forms it accepts and the texts it turns down.
 * Accepted text is compared after converting the result back with AutomationDateToCalendar, and
 * rejected text must give EarliestDate.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/automation_date.h"
#include "monitor/parse_date_time.h"

namespace tarnwick {
namespace {

TEST(ParseDateTimeTest, ReadsEveryAcceptedForm) {
  struct Case {
    std::string_view text;
    CalendarTime time;
  };
  // Separators -, /, . and :, the 年月日时分秒 marks, fullwidth digits and an ideographic space are all
  // read. Time parts may stop early, and one trailing space after a date alone is allowed. Years
  // run from 100 to 9999, with or without a leading zero.
  const Case cases[] = {
      {"2024-05-03", {2024, 5, 3, 0, 0, 0}},
      {"2024/5/3", {2024, 5, 3, 0, 0, 0}},
      {"2024.05.03", {2024, 5, 3, 0, 0, 0}},
      {"2024:5:3", {2024, 5, 3, 0, 0, 0}},
      {"20240503", {2024, 5, 3, 0, 0, 0}},
      {"2024年5月3日", {2024, 5, 3, 0, 0, 0}},
      {"2024-05-03 08:30:00", {2024, 5, 3, 8, 30, 0}},
      {"2024年5月3日8时30分0秒", {2024, 5, 3, 8, 30, 0}},
      {"2024年05月03日 15时04分05秒", {2024, 5, 3, 15, 4, 5}},
      {"2024/05/03 15/04/05", {2024, 5, 3, 15, 4, 5}},
      {"20240503150405", {2024, 5, 3, 15, 4, 5}},
      {"2024-05-03 08:30", {2024, 5, 3, 8, 30, 0}},
      {"2024-5-3-8", {2024, 5, 3, 8, 0, 0}},
      {"2024-05-03 ", {2024, 5, 3, 0, 0, 0}},
      {"２０２４－０５－０３\u3000０８:３０", {2024, 5, 3, 8, 30, 0}},
      {"2024-02-29", {2024, 2, 29, 0, 0, 0}},
      {"2000-02-29 23:59:59", {2000, 2, 29, 23, 59, 59}},
      {"100-1-1", {100, 1, 1, 0, 0, 0}},
      {"0100-01-01", {100, 1, 1, 0, 0, 0}},
      {"9999-12-31", {9999, 12, 31, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutomationDateToCalendar(ParseDateTime(c.text)), c.time) << c.text;
  }
}

TEST(ParseDateTimeTest, GivesEarliestDateForEveryRejectedText) {
  // Refused are impossible days (1900 and 2023 are not leap years), years of two digits or below
  // 100, hours of 24, minutes or seconds of 60, a missing part, a trailing space after a full
  // time, and any extra character or doubled mark.
  const std::string_view rejected[] = {
      "",
      "明天",
      "2024-02-30",
      "2024-13-01",
      "2024-00-10",
      "2024-04-31",
      "2023-02-29",
      "1900-02-29",
      "24-05-03",
      "99-12-31",
      "0099-12-31",
      "2024-05",
      "2024--03",
      "2024-05-03 24:00:00",
      "2024-05-03 08:60",
      "2024-05-03 08:30:60",
      "2024-05-03x",
      "2024-05-03 08:30:00 ",
      "2024-05-03 :30",
      "2024年5月3日日",
      "2024-05-03 08:30:00秒秒",
  };
  for (const std::string_view text : rejected) {
    EXPECT_EQ(ParseDateTime(text), EarliestDate) << text;
  }
}

}  // namespace
}  // namespace tarnwick
