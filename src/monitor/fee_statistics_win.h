// The "费用统计" box: the fee totals of the loaded group and of the accounts.
#pragma once

#include <windows.h>

#include "monitor/fee_statistics.h"

namespace tarnwick {

// Shows the totals in a message box owned by owner.
void ShowFeeStatistics(HWND owner, const ServerFees& servers, const FeeTotals& accounts);

}  // namespace tarnwick
