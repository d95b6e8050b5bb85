// What the two lists show of the expiry rule: the time cell of a record with its days
// left, the colours of that cell, and the counts text of the status bar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "monitor/expiry_rule.h"
#include "ui/cell_colours.h"

namespace tarnwick {

// The days left of a record with a stored expiry text (as DaysUntil gives them) and its
// state, counted from a start of today taken once for all records of a list.
struct ExpiryMark {
  std::string days;
  ExpiryState state = ExpiryState::Normal;
  // The days left as a number; nullopt when the stored text names no date.
  std::optional<double> days_left;
};
ExpiryMark MarkExpiry(double start_of_today, std::string_view stored);

// The time cell of a stored expiry text and its days left: "2024-05-03[12天]".
std::string ExpiryCellText(std::string_view stored, std::string_view days);

// The colours of the time cell: red for Soon, grey for Expired, none for Normal.
std::optional<CellColour> ExpiryCellColour(ExpiryState state);

// "服务器[总数:12 续费:2 停用:1]" for the title "服务器".
std::string CountsText(std::string_view title, const ExpiryCounts& counts);

}  // namespace tarnwick
