// Where probe workers leave the results of their rows for the window thread. The window
// thread is woken by the first result left while it rests; it then takes the results
// every few tens of milliseconds until it finds none and rests again. A pass over many
// rows therefore costs the window thread a few wake-ups and redraws rather than one of
// each per row.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "monitor/probe_row.h"

namespace tarnwick {

// One probed row: the fill of the list the probe started from and the row's cells.
struct ProbeDelivery {
  std::uint64_t fill_generation = 0;
  ProbeCells cells;
};

class ProbeInbox {
 public:
  // Leaves a result; true when the caller must wake the window thread because it rests.
  bool Add(ProbeDelivery delivery);
  // The wake-up that Add asked for could not be sent: the window thread still rests.
  void WakeUpLost();
  // Every result left so far, in the order they were left. The window thread counts as
  // awake until TakeOrRest finds nothing.
  std::vector<ProbeDelivery> Take();
  // As Take; when nothing is left, the window thread rests and the next Add wakes it.
  std::vector<ProbeDelivery> TakeOrRest();

 private:
  std::mutex mutex_;
  std::vector<ProbeDelivery> deliveries_;
  bool awake_ = false;
};

}  // namespace tarnwick
