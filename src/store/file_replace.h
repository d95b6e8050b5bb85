// The one OS step of an atomic write: a finished temporary file takes the place of
// the target in a single operation.
#pragma once

#include <filesystem>

namespace tarnwick {

// Moves replacement over target (replacing it if it exists). False on failure, in
// which case target is unchanged.
bool ReplaceFileWith(const std::filesystem::path& replacement, const std::filesystem::path& target);

}  // namespace tarnwick
