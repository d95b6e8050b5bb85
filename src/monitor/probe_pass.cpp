#include "monitor/probe_pass.h"

#include <utility>

namespace tarnwick {

int StartProbePass(WorkerPool& pool, std::vector<ProbeTarget> targets,
                   std::shared_ptr<const ProbeContext> context) {
  int submitted = 0;
  for (auto& target : targets) {
    if (pool.Submit([target = std::move(target), context] { ProbeRow(target, *context); })) {
      ++submitted;
    }
  }
  return submitted;
}

}  // namespace tarnwick
