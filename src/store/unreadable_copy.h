// Keeping a register file that could not be read before a save replaces it.
#pragma once

#include <filesystem>

#include "base/local_clock.h"

namespace tarnwick {

// Copies the file to "<file name>.unreadable-YYYYMMDD-HHMMSS" (local time of the clock,
// with "-2", "-3", ... added when that name is taken) beside it; the name never ends in
// the group ending, so the copy is not listed as a group. True when the copy is written
// or the file no longer exists; false when its content could not be kept.
bool KeepUnreadableCopy(const std::filesystem::path& file, const Clock& clock = LocalClock());

}  // namespace tarnwick
