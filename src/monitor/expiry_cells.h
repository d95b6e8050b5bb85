// What the two lists show of the expiry rule: the time cell of a record with its days
// left, the colours of that cell, and the counts text of the status bar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/local_clock.h"
#include "monitor/expiry_rule.h"
#include "ui/cell_colours.h"

namespace tarnwick {

// The time cell of a stored expiry text ("2024-05-03[12天]") and the state of the record.
struct ExpiryCell {
  std::string text;
  ExpiryState state = ExpiryState::Normal;
};
ExpiryCell DescribeExpiry(std::string_view stored, const Clock& clock);

// The colours of the time cell: red for Soon, grey for Expired, none for Normal.
std::optional<CellColour> ExpiryCellColour(ExpiryState state);

// "服务器[总数:12 续费:2 停用:1]" for the title "服务器".
std::string CountsText(std::string_view title, const ExpiryCounts& counts);

}  // namespace tarnwick
