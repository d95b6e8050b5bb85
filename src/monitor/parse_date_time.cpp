/*
 * Parses a date-time after full-width forms are folded to ASCII. A Reader consumes a string view
 * from the front. ReadDateTime requires year, month and day, lets ReadTimeOfDay fill what it can,
 * and demands that nothing is left. The fields then go to CalendarToAutomationDate, and its
 * failure, like a parse failure, gives EarliestDate.
 */
#include "monitor/parse_date_time.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "base/automation_date.h"
#include "base/full_width_forms.h"

namespace tarnwick {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  // Up to max_digits decimal digits; nullopt when none follows.
  std::optional<int> Number(int max_digits) {
    int value = 0;
    int count = 0;
    // Digits are taken greedily up to the limit, so 20240503 splits into 2024, 05 and 03 with no
    // separators.
    while (count < max_digits && !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9') {
      value = value * 10 + (rest_[0] - '0');
      rest_.remove_prefix(1);
      ++count;
    }
    return count > 0 ? std::optional<int>(value) : std::nullopt;
  }

  bool Take(std::string_view token) {
    if (!rest_.starts_with(token)) {
      return false;
    }
    rest_.remove_prefix(token.size());
    return true;
  }

  bool TakeAny(std::initializer_list<std::string_view> tokens) {
    for (const std::string_view token : tokens) {
      if (Take(token)) {
        return true;
      }
    }
    return false;
  }

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The time of day after the date, where there is one. Minutes follow only hours and
// seconds only minutes, and a separator only a number.
void ReadTimeOfDay(Reader& reader, CalendarTime& time) {
  const std::optional<int> hour = reader.Number(2);
  if (!hour) {
    return;
  }
  time.hour = *hour;
  // A separator is optional and taken at most once, so 8:30 and 0830 both give hour 8 and minute
  // 30.
  reader.TakeAny({"时", "-", "/", ".", ":"});
  const std::optional<int> minute = reader.Number(2);
  if (!minute) {
    return;
  }
  time.minute = *minute;
  reader.TakeAny({"分", "-", "/", ".", ":"});
  const std::optional<int> second = reader.Number(2);
  if (!second) {
    return;
  }
  time.second = *second;
  reader.Take("秒");
}

std::optional<CalendarTime> ReadDateTime(std::string_view text) {
  Reader reader(text);
  const std::optional<int> year = reader.Number(4);
  reader.TakeAny({"年", "-", "/", ".", ":"});
  const std::optional<int> month = reader.Number(2);
  reader.TakeAny({"月", "-", "/", ".", ":"});
  const std::optional<int> day = reader.Number(2);
  // A missing part fails only here, after the separators were tried; 2024-05 gives no day and so
  // nullopt.
  if (!year || !month || !day) {
    return std::nullopt;
  }
  // After 日 only a blank may follow, so in 2024年5月3日-8 the '-' stays unread and AtEnd fails.
  if (reader.Take("日")) {
    reader.Take(" ");
  } else {
    reader.TakeAny({" ", "-", "/", ".", ":"});
  }
  CalendarTime time{*year, *month, *day, 0, 0, 0};
  ReadTimeOfDay(reader, time);
  // Trailing text fails the parse; 2024-05-03 08:30:00Z stops at the Z.
  if (!reader.AtEnd()) {
    return std::nullopt;
  }
  return time;
}

}  // namespace

double ParseDateTime(std::string_view utf8) {
  const std::optional<CalendarTime> time = ReadDateTime(FoldFullWidthForms(utf8));
  if (!time) {
    return EarliestDate;
  }
  return CalendarToAutomationDate(*time).value_or(EarliestDate);
}

}  // namespace tarnwick
