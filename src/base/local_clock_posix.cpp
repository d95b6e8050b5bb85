#include <algorithm>
#include <ctime>

#include "base/automation_date.h"
#include "base/local_clock.h"

namespace tarnwick {
namespace {

class PosixClock final : public Clock {
 public:
  double Now() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
      return EarliestDate;
    }
    // A leap second (tm_sec 60) counts as the last second of its minute.
    const CalendarTime time{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
    return CalendarToAutomationDate(time).value_or(EarliestDate);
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
