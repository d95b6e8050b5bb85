/*
 * Wraps each target in a pool item that owns the target and a shared reference to the context,
 * then submits all items in one call.
 */
#include "monitor/probe_pass.h"

#include <utility>

namespace tarnwick {

int StartProbePass(WorkerPool& pool, std::vector<ProbeTarget> targets,
                   const std::shared_ptr<const ProbeContext>& context) {
  std::vector<WorkerPool::Item> items;
  items.reserve(targets.size());
  for (auto& target : targets) {
    items.emplace_back([target = std::move(target), context] { ProbeRow(target, *context); });
  }
  return pool.SubmitAll(std::move(items));
}

}  // namespace tarnwick
