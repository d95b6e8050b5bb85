// What the server list sorts each column by: addresses by their parts, port, latency and
// fee as numbers, the time column by the days left (undated servers last), the other
// columns as texts.
#pragma once

#include <vector>

#include "base/sort_order.h"
#include "servers/server_rows.h"
#include "store/json_document.h"

namespace tarnwick {

// The key of every row of the list for column; the address is sorted as stored, also
// while the list shows it masked.
std::vector<SortKey> ServerSortKeys(const JsonDocument& servers, const ServerRows& rows, int column,
                                    const TextSortKey& text_key);

}  // namespace tarnwick
