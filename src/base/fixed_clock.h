// A clock that stands still: a fixed "now" and a fixed locale hour form, for runs that
// must not depend on the day they run (tests, fuzzing, timed runs).
#pragma once

#include "base/local_clock.h"

namespace tarnwick {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double now, bool uses_24_hour_time = true)
      : now_(now), uses_24_hour_time_(uses_24_hour_time) {}
  double Now() const override { return now_; }
  double NowToTheMillisecond() const override { return now_; }
  bool Uses24HourTime() const override { return uses_24_hour_time_; }

 private:
  double now_;
  bool uses_24_hour_time_;
};

}  // namespace tarnwick
