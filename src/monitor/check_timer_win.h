// The probe duty of the check timer 时钟_检测间隔: a tick starts a probe pass when none runs
// and the pacing allows one. Workers leave each row's result in the inbox and wake the
// window thread with a posted message when it has none pending (see probe_inbox.h).
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "monitor/critical_section_lock.h"
#include "monitor/probe_inbox.h"
#include "monitor/probe_pacing.h"
#include "monitor/probe_row.h"
#include "monitor/worker_pool.h"

namespace tarnwick {

struct ProbeDuty {
  WorkerPool& pool;
  ProbePacing& pacing;
  CriticalSectionLock& lock;
  // The probe mode of the settings, read by each probe when it runs.
  const std::atomic<int>& mode;
  ProbeInbox& inbox;
  // The window woken with the message when results wait in the inbox.
  HWND window;
  UINT message;
};

// Starts a probe pass over the targets of the list's rows unless the pool has a probe
// running or queued, there is nothing to probe, or the pass before has not had its ticks
// (ProbePacing). The targets are read from the document only when a pass starts.
void StartProbePassIfIdle(const ProbeDuty& duty, std::size_t rows,
                          const std::function<std::vector<ProbeTarget>()>& targets,
                          std::uint64_t fill_generation);

}  // namespace tarnwick
