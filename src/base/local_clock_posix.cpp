#include <algorithm>
#include <ctime>

#include "base/automation_date.h"
#include "base/local_clock.h"

namespace tarnwick {
namespace {

// The local time of the moment, with its millisecond.
double LocalTime(const timespec& moment, int millisecond) {
  std::tm local{};
  if (localtime_r(&moment.tv_sec, &local) == nullptr) {
    return EarliestDate;
  }
  // A leap second (tm_sec 60) counts as the last second of its minute.
  const CalendarTime time{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
  return CalendarToAutomationDate(time, millisecond).value_or(EarliestDate);
}

timespec Moment() {
  timespec moment{};
  if (clock_gettime(CLOCK_REALTIME, &moment) != 0) {
    moment = {std::time(nullptr), 0};
  }
  return moment;
}

class PosixClock final : public Clock {
 public:
  double Now() const override { return LocalTime(Moment(), 0); }

  double NowToTheMillisecond() const override {
    const timespec moment = Moment();
    return LocalTime(moment, static_cast<int>(moment.tv_nsec / 1'000'000));
  }

  // Systems without a Windows locale use the 24-hour form.
  bool Uses24HourTime() const override { return true; }
};

}  // namespace

const Clock& LocalClock() {
  static const PosixClock clock;
  return clock;
}

}  // namespace tarnwick
