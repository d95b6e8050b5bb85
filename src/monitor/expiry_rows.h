// The rows of a register as its expiry dates mark them: the part that the server list
// and the account list build alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "monitor/expiry_cells.h"
#include "monitor/expiry_rule.h"
#include "store/json_document.h"

namespace tarnwick {

// One row per record of the document (none when its root is no array), each with the
// days left and the expiry state of the member expiry_member, and the counts of the
// states. Rows: a struct with `rows` (elements with `days`, `days_left` and `state`) and `counts`.
template <typename Rows>
Rows MarkRowsByExpiry(const JsonDocument& records, std::string_view expiry_member,
                      const Clock& clock) {
  Rows result;
  const std::vector<std::string> expiries = records.ElementMemberTexts("", expiry_member);
  const double today = StartOfToday(clock);
  result.rows.resize(expiries.size());
  for (std::size_t i = 0; i < expiries.size(); ++i) {
    ExpiryMark mark = MarkExpiry(today, expiries[i]);
    result.rows[i].days = std::move(mark.days);
    result.rows[i].days_left = mark.days_left;
    result.rows[i].state = mark.state;
    result.counts.Add(mark.state);
  }
  return result;
}

}  // namespace tarnwick
