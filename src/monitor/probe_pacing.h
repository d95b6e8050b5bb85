// How often the check timer starts a probe pass. Passes started back to back would probe a
// long list thousands of times a second, which costs a core and looks like a port scan to
// the providers of the servers. A pass of n rows is therefore followed by the next one no
// sooner than ceil(n / kProbesPerSecond) ticks of the 1 s timer later: a list of up to 100
// servers is refreshed on every tick, one of 2,000 every 20 ticks.
#pragma once

#include <cstddef>

namespace tarnwick {

inline constexpr std::size_t kProbesPerSecond = 100;

// Ticks from the start of a pass over rows rows to the earliest start of the next; at least 1.
int TicksPerPass(std::size_t rows);

class ProbePacing {
 public:
  // One tick of the check timer. True when it starts a pass over rows rows: there are rows,
  // no probe is running, and the pass before has had its ticks.
  bool TickStartsPass(std::size_t rows, bool probes_running);

 private:
  int ticks_left_ = 0;
};

}  // namespace tarnwick
