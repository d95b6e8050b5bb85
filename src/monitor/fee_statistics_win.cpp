/*
 * Shows the statistics text in a modal box with only an OK button, with text and title widened for
 * the wide-character call.
 */
#include "monitor/fee_statistics_win.h"

#include "ui/wide_text_win.h"

namespace tarnwick {

void ShowFeeStatistics(HWND owner, const ServerFees& servers, const FeeTotals& accounts) {
  MessageBoxW(owner, Widen(FeeStatisticsText(servers, accounts)).c_str(),
              Widen(kFeeStatisticsTitle).c_str(), MB_OK);
}

}  // namespace tarnwick
