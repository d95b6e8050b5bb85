// Fee totals of a register by expiry class, and the text of the "费用统计" box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/local_clock.h"
#include "store/json_document.h"

namespace tarnwick {

struct FeeTotals {
  std::int32_t total = 0;
  std::int32_t soon = 0;
  std::int32_t expired = 0;
  friend bool operator==(const FeeTotals&, const FeeTotals&) = default;
};

// Sums the "费用" of every record; date_key names the expiry field of the register.
FeeTotals SumFees(const JsonDocument& records, std::string_view date_key,
                  const Clock& clock = LocalClock());

// The two blocks of the statistics box, lines separated by CR LF.
std::string FeeStatisticsText(const FeeTotals& servers, const FeeTotals& accounts);

inline constexpr std::string_view kFeeStatisticsTitle = "费用统计";

}  // namespace tarnwick
