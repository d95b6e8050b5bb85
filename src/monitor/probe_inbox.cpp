/*
 * All state sits under one mutex. awake_ records whether the window thread has been woken, so only
 * the Add that finds it resting asks for a wake-up.
 */
#include "monitor/probe_inbox.h"

#include <utility>

namespace tarnwick {

bool ProbeInbox::Add(ProbeDelivery delivery) {
  std::lock_guard lock(mutex_);
  deliveries_.push_back(std::move(delivery));
  if (awake_) {
    return false;
  }
  awake_ = true;
  return true;
}

void ProbeInbox::WakeUpLost() {
  std::lock_guard lock(mutex_);
  awake_ = false;
}

std::vector<ProbeDelivery> ProbeInbox::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(deliveries_, {});
}

std::vector<ProbeDelivery> ProbeInbox::TakeOrRest() {
  std::lock_guard lock(mutex_);
  if (deliveries_.empty()) {
    awake_ = false;
  }
  return std::exchange(deliveries_, {});
}

}  // namespace tarnwick
