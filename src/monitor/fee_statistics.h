// Fee totals of a register by expiry class, and the text of the "费用统计" box.
#pragma once

#include <cstdint>
#include <optional>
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
  // Sums wrap like the 32-bit integers they are.
  FeeTotals& operator+=(const FeeTotals& other);
};

// Sums the "费用" of every record; date_key names the expiry field of the register.
FeeTotals SumFees(const JsonDocument& records, std::string_view date_key,
                  const Clock& clock = LocalClock());

// The servers of the group on show, under the group's name ("服务器 - A"), and of every
// group when they could be summed.
struct ServerFees {
  std::string_view group;
  FeeTotals group_totals;
  std::optional<FeeTotals> all_groups;
};

// The blocks of the statistics box, lines separated by CR LF: the group, every group
// ("全部分组"), the accounts.
std::string FeeStatisticsText(const ServerFees& servers, const FeeTotals& accounts);

inline constexpr std::string_view kFeeStatisticsTitle = "费用统计";

}  // namespace tarnwick
