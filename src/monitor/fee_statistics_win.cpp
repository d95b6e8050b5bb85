#include "monitor/fee_statistics_win.h"

#include "app/main_window_win.h"
#include "app/program.h"
#include "monitor/fee_statistics.h"
#include "ui/wide_text_win.h"

namespace tarnwick {

void ShowFeeStatistics(MainWindow& window) {
  Program& program = window.program();
  const FeeTotals servers = SumFees(program.documents.servers(), "到期时间", *program.clock);
  const FeeTotals accounts = SumFees(program.documents.accounts(), "时间", *program.clock);
  MessageBoxW(window.hwnd(), Widen(FeeStatisticsText(servers, accounts)).c_str(),
              Widen(kFeeStatisticsTitle).c_str(), MB_OK);
}

}  // namespace tarnwick
