// What the account list sorts each column by: the fee as a number, the time column by the
// days left (undated accounts last), the other columns as the texts they show.
#pragma once

#include <string_view>
#include <vector>

#include "accounts/account_rows.h"
#include "base/sort_order.h"
#include "store/json_document.h"

namespace tarnwick {

// The key of every row of the list for column. Account and password sort as shown: while
// they are masked every row shows the same, and the rows keep their stored order.
std::vector<SortKey> AccountSortKeys(const JsonDocument& accounts, const AccountRows& rows,
                                     int column, bool plain, std::string_view data_key,
                                     const TextSortKey& text_key);

}  // namespace tarnwick
