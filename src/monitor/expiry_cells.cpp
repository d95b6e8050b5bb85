#include "monitor/expiry_cells.h"

#include "base/text_to_int.h"

namespace tarnwick {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGrey = 0x808080;

}  // namespace

ExpiryCell DescribeExpiry(std::string_view stored, const Clock& clock) {
  const std::string days = DaysUntil(stored, clock);
  return ExpiryCell{std::string(stored) + "[" + days + "天]",
                    ClassifyRemainingDays(TextToInt(days))};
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
