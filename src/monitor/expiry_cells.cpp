/*
 * Turns a stored expiry text into what a list row shows. MarkExpiry parses the date once and
 * derives the days text, the state and the numeric days from it; the other functions format the
 * cell text, pick the cell colours and write the status-bar counts.
 */
#include "monitor/expiry_cells.h"

#include "base/automation_date.h"
#include "base/text_to_int.h"
#include "monitor/parse_date_time.h"

namespace tarnwick {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGrey = 0x808080;

}  // namespace

ExpiryMark MarkExpiry(double start_of_today, std::string_view stored) {
  const double expiry = ParseDateTime(stored);
  std::string days = DaysUntilDate(start_of_today, expiry);
  // The state comes from the days truncated to an integer, so 6.5 days left counts as 6 and is
  // Soon.
  const ExpiryState state = ClassifyRemainingDays(TextToInt(days));
  // An unreadable text parses to EarliestDate and gets no numeric days, but its days text and
  // state are still set.
  const std::optional<double> days_left =
      expiry == EarliestDate ? std::nullopt
                             : std::optional<double>(DaysBetween(start_of_today, expiry));
  return ExpiryMark{std::move(days), state, days_left};
}

std::string ExpiryCellText(std::string_view stored, std::string_view days) {
  std::string text;
  text.reserve(stored.size() + days.size() + 5);
  text.append(stored).append("[").append(days).append("天]");
  return text;
}

std::optional<CellColour> ExpiryCellColour(ExpiryState state) {
  switch (state) {
    case ExpiryState::Soon:
      return CellColour{kBlack, kRed};
    case ExpiryState::Expired:
      return CellColour{kBlack, kGrey};
    case ExpiryState::Normal:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string CountsText(std::string_view title, const ExpiryCounts& counts) {
  return std::string(title) + "[总数:" + std::to_string(counts.total) +
         " 续费:" + std::to_string(counts.renew) + " 停用:" + std::to_string(counts.stopped) + "]";
}

}  // namespace tarnwick
