/*
 * Builds and reads the timestamp part of backup version names. BackupStamp turns an automation
 * date into fixed-width "yyyyMMdd-HHmmss-fff" text; ParseBackupName splits a name at its last dot,
 * checks that shape and an optional "-N" suffix, and turns the stamp back into automation dates
 * for the moment and its midnight; DisplayTime reformats a stamp for showing. Because every stamp
 * has the same width of digits, comparing stamps as text orders them in time, which IsNewerThan
 * relies on.
 */
#include "store/backup_name.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "base/automation_date.h"

namespace tarnwick {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;
// Each '0' position must hold a digit, and every other position must match this text exactly.
constexpr std::string_view kStampForm = "00000000-000000-000";  // 0: a digit

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A failed conversion leaves 0; callers pass only digits they have checked.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool HasStampForm(std::string_view text) {
  if (text.size() != kStampForm.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kStampForm[i] == '0' ? !digit : text[i] != kStampForm[i]) {
      return false;
    }
  }
  return true;
}

// The suffix after the stamp: none, or "-" and a number of 2 or more without leading zero.
std::optional<int> SuffixNumber(std::string_view suffix) {
  if (suffix.empty()) {
    return 1;
  }
  const std::string_view digits = suffix.substr(1);
  // "-2" gives 2; "-", "-02", "-1" and more than six digits give nullopt, the length limit keeping
  // the value within int.
  if (suffix[0] != '-' || !IsDigits(digits) || digits[0] == '0' || digits.size() > 6) {
    return std::nullopt;
  }
  const int number = Number(digits);
  return number >= 2 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

std::string BackupStamp(double now) {
  double day = std::trunc(now);
  // fabs keeps the milliseconds non-negative when now is negative.
  std::int64_t millisecond = std::llround(std::fabs(now - day) * kMillisecondsPerDay);
  // Rounding can reach a whole day: a fraction of 0.9999999999 rounds to 86 400 000 ms and is
  // carried into the next day as 00:00:00.000.
  if (millisecond >= kMillisecondsPerDay) {
    day += 1;
    millisecond -= kMillisecondsPerDay;
  }
  const CalendarTime date = AutomationDateToCalendar(day).value_or(CalendarTime{});
  // 45 296 789 ms gives second 45 296, printed as 12:34:56.789.
  const auto second = static_cast<int>(millisecond / 1000);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", date.year, date.month,
                date.day, second / 3600, second / 60 % 60, second % 60,
                static_cast<int>(millisecond % 1000));
  return text;
}

bool BackupName::IsNewerThan(const BackupName& other) const {
  return std::tie(stamp, number) > std::tie(other.stamp, other.number);
}

std::optional<BackupName> ParseBackupName(std::string_view name) {
  // The last dot is used, so a file name containing dots stays whole; a leading dot leaves no file
  // name and is rejected.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    return std::nullopt;
  }
  // substr clamps, so a short name yields a short stamp that HasStampForm rejects; the suffix is
  // whatever follows the 19 stamp characters.
  const std::string_view stamp = name.substr(dot + 1, kStampForm.size());
  const std::optional<int> number = SuffixNumber(name.substr(dot + 1 + stamp.size()));
  if (!HasStampForm(stamp) || !number) {
    return std::nullopt;
  }
  const CalendarTime time{Number(stamp.substr(0, 4)),  Number(stamp.substr(4, 2)),
                          Number(stamp.substr(6, 2)),  Number(stamp.substr(9, 2)),
                          Number(stamp.substr(11, 2)), Number(stamp.substr(13, 2))};
  const std::optional<double> moment = CalendarToAutomationDate(time, Number(stamp.substr(16, 3)));
  const std::optional<double> day =
      CalendarToAutomationDate(CalendarTime{time.year, time.month, time.day, 0, 0, 0});
  // Either conversion failing rejects the name.
  if (!moment || !day) {
    return std::nullopt;
  }
  return BackupName{std::string(name.substr(0, dot)), std::string(stamp), *number, *moment, *day};
}

std::string DisplayTime(const BackupName& name) {
  const std::string_view stamp = name.stamp;
  // Stamps too short to hold the time are shown as stored; the milliseconds are never shown.
  if (stamp.size() < 15) {
    return std::string(stamp);
  }
  std::string text;
  text.append(stamp.substr(0, 4)).append("-").append(stamp.substr(4, 2)).append("-");
  text.append(stamp.substr(6, 2)).append(" ").append(stamp.substr(9, 2)).append(":");
  text.append(stamp.substr(11, 2)).append(":").append(stamp.substr(13, 2));
  return text;
}

}  // namespace tarnwick
