/*
 * Counts days from today's midnight to a stored expiry and classifies them. StartOfToday formats
 * now as a date-only text and parses it back, which drops the time of day. DaysUntilFrom lets a
 * caller take that start once for many records. The state and the words of the two views follow
 * from the whole days.
 */
#include "monitor/expiry_rule.h"

#include <array>
#include <charconv>

#include "base/automation_date.h"
#include "base/text_to_int.h"
#include "monitor/format_date_time.h"
#include "monitor/parse_date_time.h"

namespace tarnwick {
namespace {

// Shortest decimal text that reads back as the same value, never in exponent form.
std::string DecimalText(double value) {
  // Fixed format without a precision gives the shortest text that reads back the same, so 12.0
  // prints as "12" and 2.5 as "2.5".
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string DaysUntil(std::string_view stored_text, const Clock& clock) {
  return DaysUntilFrom(StartOfToday(clock), stored_text);
}

double StartOfToday(const Clock& clock) {
  // Style 1 and part 1 format now as a text like "2024-05-03"; parsing it back yields 00:00 of
  // that day.
  return ParseDateTime(FormatDateTimeText(std::nullopt, 1, 1, 2, clock));
}

std::string DaysUntilFrom(double start_of_today, std::string_view stored_text) {
  return DaysUntilDate(start_of_today, ParseDateTime(stored_text));
}

std::string DaysUntilDate(double start_of_today, double expiry) {
  return DecimalText(DaysBetween(start_of_today, expiry));
}

ExpiryState ClassifyRemainingDays(std::int32_t days) {
  // With the truncation in ClassifyExpiry, 0.5 days left reads as 0 and is already Expired, while
  // 1 day left is Soon.
  if (days <= 0) {
    return ExpiryState::Expired;
  }
  return days < 7 ? ExpiryState::Soon : ExpiryState::Normal;
}

ExpiryState ClassifyExpiry(std::string_view days_text) {
  return ClassifyRemainingDays(TextToInt(days_text));
}

std::string_view ListSummaryWord(ExpiryState state) {
  switch (state) {
    case ExpiryState::Soon:
      return "续费";
    case ExpiryState::Expired:
      return "停用";
    case ExpiryState::Normal:
      break;
  }
  return {};
}

std::string_view FeeStatisticsWord(ExpiryState state) {
  switch (state) {
    case ExpiryState::Soon:
      return "将到期";
    case ExpiryState::Expired:
      return "已到期";
    case ExpiryState::Normal:
      break;
  }
  return {};
}

void ExpiryCounts::Add(ExpiryState state) {
  ++total;
  if (state == ExpiryState::Soon) {
    ++renew;
  } else if (state == ExpiryState::Expired) {
    ++stopped;
  }
}

}  // namespace tarnwick
