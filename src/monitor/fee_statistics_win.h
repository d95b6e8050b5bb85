#pragma once

namespace tarnwick {

class MainWindow;

// The "费用统计" button: fee totals of the loaded group and of the accounts in a message
// box.
void ShowFeeStatistics(MainWindow& window);

}  // namespace tarnwick
