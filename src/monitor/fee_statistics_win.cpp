#include "monitor/fee_statistics_win.h"

#include "monitor/fee_statistics.h"
#include "store/record_members.h"
#include "ui/wide_text_win.h"

namespace tarnwick {

void ShowFeeStatistics(HWND owner, const JsonDocument& servers, const JsonDocument& accounts,
                       const Clock& clock) {
  const FeeTotals server_totals = SumFees(servers, server_member::kExpiry, clock);
  const FeeTotals account_totals = SumFees(accounts, account_member::kExpiry, clock);
  MessageBoxW(owner, Widen(FeeStatisticsText(server_totals, account_totals)).c_str(),
              Widen(kFeeStatisticsTitle).c_str(), MB_OK);
}

}  // namespace tarnwick
