// The rule that marks records about to expire or expired, and the per-list counts it
// feeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/local_clock.h"

namespace tarnwick {

// The days from today 00:00 to a stored expiry date-time (read with ParseDateTime) as
// the shortest decimal text: "12", "0", "-3", or "2.5" when a time of day is stored. An
// empty or unreadable text counts as EarliestDate, hundreds of thousands of days ago.
std::string DaysUntil(std::string_view stored_text, const Clock& clock = LocalClock());

// Today 00:00 as DaysUntil counts from it, taken once for many records.
double StartOfToday(const Clock& clock);
// DaysUntil counted from a start of today taken before.
std::string DaysUntilFrom(double start_of_today, std::string_view stored_text);
// The same for an expiry already read with ParseDateTime.
std::string DaysUntilDate(double start_of_today, double expiry);

enum class ExpiryState {
  Normal,   // seven days or more left
  Soon,     // one to six days left
  Expired,  // expires today or has expired
};

// The state of a record with the given whole remaining days.
ExpiryState ClassifyRemainingDays(std::int32_t days);
// The state of a text returned by DaysUntil, read with TextToInt (2.5 counts as 2).
ExpiryState ClassifyExpiry(std::string_view days_text);

// The word of a state in the list summaries: "续费", "停用"; empty for Normal.
std::string_view ListSummaryWord(ExpiryState state);
// The word of a state in the fee statistics: "将到期", "已到期"; empty for Normal.
std::string_view FeeStatisticsWord(ExpiryState state);

// The rows of one list by state, counted while the list is filled.
struct ExpiryCounts {
  std::int32_t total = 0;
  std::int32_t renew = 0;
  std::int32_t stopped = 0;

  void Reset() { *this = ExpiryCounts{}; }
  // Counts one row: every row in total, Soon rows in renew, Expired rows in stopped.
  void Add(ExpiryState state);
};

}  // namespace tarnwick
