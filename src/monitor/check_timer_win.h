// The check timer 时钟_检测间隔: every second it starts a probe pass when none runs and the
// pacing allows one, and writes the expiry notice of the open page.
#pragma once

#include <windows.h>

namespace tarnwick {

class MainWindow;

// Starts a probe pass over every server row when the pool has no probe running and the
// pass before has had its ticks (ProbePacing).
void ProbeDuty(MainWindow& window);
// Writes the expiry notice of the open page into status-bar part 3.
void OnCheckTimer(MainWindow& window);
// A probe result posted by a worker: lparam owns it.
void OnProbeResult(MainWindow& window, LPARAM lparam);

}  // namespace tarnwick
