/*
 * Copies a register file into a new file beside it, named from the clock's local time. It tries
 * numbered names until one is free and writes the copy with WriteFileAtomically.
 */
#include "store/unreadable_copy.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <system_error>

#include "base/automation_date.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

constexpr int kMaxCopiesPerSecond = 100;

std::string TimeStamp(const Clock& clock) {
  // When the clock's time cannot be converted, the stamp is built from the fields of a default
  // CalendarTime instead of failing.
  const CalendarTime now = AutomationDateToCalendar(clock.Now()).value_or(CalendarTime{});
  std::ostringstream text;
  text << std::setfill('0') << std::setw(4) << now.year << std::setw(2) << now.month << std::setw(2)
       << now.day << '-' << std::setw(2) << now.hour << std::setw(2) << now.minute << std::setw(2)
       << now.second;
  return text.str();
}

}  // namespace

bool KeepUnreadableCopy(const std::filesystem::path& file, const Clock& clock) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    // A missing file needs no copy and counts as success; an error while checking for it counts as
    // failure.
    return !error;
  }
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    return false;
  }
  std::filesystem::path base = file;
  base += ".unreadable-" + TimeStamp(clock);
  // The first name has no suffix, then "-2" to "-100" follow. When all kMaxCopiesPerSecond names
  // are taken, nothing is written and the result is false.
  for (int number = 1; number <= kMaxCopiesPerSecond; ++number) {
    std::filesystem::path copy = base;
    if (number > 1) {
      copy += "-" + std::to_string(number);
    }
    if (!std::filesystem::exists(copy, error)) {
      // An error from the existence check stops the search with false instead of trying the next
      // name.
      return !error && WriteFileAtomically(copy, *bytes);
    }
  }
  return false;
}

}  // namespace tarnwick
