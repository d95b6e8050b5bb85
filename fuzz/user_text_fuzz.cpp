// Arbitrary bytes as the texts users type and the registers store: dates, fees, days.
// - a date that reads, written in the stored form with its time, reads back the same;
// - the remaining days of a stored date are the calendar difference, as text that
//   TextToInt reads back as its whole days;
// - TextToInt reads the plain text of any 32-bit number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/automation_date.h"
#include "base/fixed_clock.h"
#include "base/text_to_int.h"
#include "fuzz/fuzz_support.h"
#include "monitor/expiry_rule.h"
#include "monitor/format_date_time.h"
#include "monitor/parse_date_time.h"

namespace {

constexpr double kToday = 45415.0;  // 2024-05-03

std::int32_t Truncated(double days) {
  const double whole = std::trunc(days);
  if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tarnwick::FixedClock clock(kToday);
  const std::string_view text = tarnwick::fuzz::AsText(data, size);

  const double date = tarnwick::ParseDateTime(text);
  if (date != tarnwick::EarliestDate) {
    const std::string stored = tarnwick::FormatDateTimeText(date, 1, 0, 2, clock);
    TARNWICK_FUZZ_CHECK(tarnwick::ParseDateTime(stored) == date);
  }

  const std::string days = tarnwick::DaysUntil(text, clock);
  const double expected = tarnwick::DaysBetween(kToday, date);
  TARNWICK_FUZZ_CHECK(tarnwick::TextToInt(days) == Truncated(expected));
  tarnwick::ClassifyExpiry(days);

  const std::int32_t number = tarnwick::TextToInt(text);
  TARNWICK_FUZZ_CHECK(tarnwick::TextToInt(std::to_string(number)) == number);
  return 0;
}
