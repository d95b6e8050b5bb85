// The fees of every server group of the program directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/local_clock.h"
#include "monitor/fee_statistics.h"

namespace tarnwick {

// The fee totals of the servers of every group file, each read as a load reads it;
// nullopt when the directory cannot be listed or a group file cannot be read whole (a sum
// that leaves a group out would be wrong).
std::optional<FeeTotals> SumFeesOfAllGroups(const std::filesystem::path& program_directory,
                                            const std::string& pass_phrase, const Clock& clock);

}  // namespace tarnwick
