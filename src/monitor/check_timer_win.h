// The probe duty of the check timer 时钟_检测间隔: a tick starts a probe pass when none runs
// and the pacing allows one. Workers hand each row's result to the window thread as a
// posted message.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "monitor/critical_section_lock.h"
#include "monitor/probe_pacing.h"
#include "monitor/probe_row.h"
#include "monitor/worker_pool.h"

namespace tarnwick {

// What a worker posts for one probed row: the fill of the list the probe started from and
// the row's cells.
struct PostedProbeResult {
  std::uint64_t fill_generation = 0;
  ProbeCells cells;
};

struct ProbeDuty {
  WorkerPool& pool;
  ProbePacing& pacing;
  CriticalSectionLock& lock;
  // The probe mode of the settings, read by each probe when it runs.
  const std::atomic<int>& mode;
  // The window that receives the results as message, lparam owning a PostedProbeResult.
  HWND window;
  UINT message;
};

// Starts a probe pass over the targets unless the pool has a probe running or queued,
// there is nothing to probe, or the pass before has not had its ticks (ProbePacing).
void StartProbePassIfIdle(const ProbeDuty& duty, std::vector<ProbeTarget> targets,
                          std::uint64_t fill_generation);

// Takes the result a posted message carries.
std::unique_ptr<PostedProbeResult> ReceiveProbeResult(LPARAM lparam);

}  // namespace tarnwick
