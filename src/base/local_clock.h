// The two things the date rules take from the operating system: the current local time
// (to the second, and to the millisecond) and whether the user's locale writes times with
// 24 hours.
#pragma once

namespace tarnwick {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date-time as an automation date.
  virtual double Now() const = 0;
  // The same to the millisecond, for what tells apart things done within one second
  // (the names of the versions a save keeps); Now() counts whole seconds.
  virtual double NowToTheMillisecond() const = 0;
  // True when the user's locale shows times with 24 hours, false for 12 hours.
  virtual bool Uses24HourTime() const = 0;
};

// The machine's clock and the user's locale.
const Clock& LocalClock();

}  // namespace tarnwick
