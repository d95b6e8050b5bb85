// A probe pass: one pool item per server row, all submitted at once. The pool's workers
// probe in parallel, as many at a time as there are workers, so a pass takes about the
// slowest probe of each round of rows rather than the sum of all probes.
#pragma once

#include <memory>
#include <vector>

#include "monitor/probe_row.h"
#include "monitor/worker_pool.h"

namespace tarnwick {

// Submits ProbeRow for every target; returns how many items the pool accepted. The
// context lives as long as the last item that uses it.
int StartProbePass(WorkerPool& pool, std::vector<ProbeTarget> targets,
                   const std::shared_ptr<const ProbeContext>& context);

}  // namespace tarnwick
