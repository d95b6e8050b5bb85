/*
 * Counts ticks down between passes; a pass starts only once the count reaches zero, and starting
 * one resets the count from the row count.
 */
#include "monitor/probe_pacing.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

int TicksPerPass(std::size_t rows) {
  // Ceiling division: 250 rows give 2 + 1 = 3 ticks.
  const std::size_t ticks = rows / kProbesPerSecond + (rows % kProbesPerSecond != 0 ? 1 : 0);
  return static_cast<int>(
      std::clamp<std::size_t>(ticks, 1, static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

bool ProbePacing::TickStartsPass(std::size_t rows, bool probes_running) {
  if (ticks_left_ > 0) {
    --ticks_left_;
  }
  if (ticks_left_ > 0 || probes_running || rows == 0) {
    return false;
  }
  ticks_left_ = TicksPerPass(rows);
  return true;
}

}  // namespace tarnwick
