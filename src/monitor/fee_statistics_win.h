// The "费用统计" box: the fee totals of the loaded group and of the accounts.
#pragma once

#include <windows.h>

#include "base/local_clock.h"
#include "store/json_document.h"

namespace tarnwick {

// Shows the totals of both documents in a message box owned by owner.
void ShowFeeStatistics(HWND owner, const JsonDocument& servers, const JsonDocument& accounts,
                       const Clock& clock);

}  // namespace tarnwick
