/*
 * Uses std::rename, which on POSIX overwrites an existing target in one step.
 */
#include <cstdio>

#include "store/file_replace.h"

namespace tarnwick {

bool ReplaceFileWith(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) {
  return std::rename(replacement.c_str(), target.c_str()) == 0;
}

}  // namespace tarnwick
