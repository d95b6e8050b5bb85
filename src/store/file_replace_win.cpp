/*
 * Uses MoveFileExW, allowed to overwrite the target and not returning until the move has reached
 * the disk.
 */
#include <windows.h>

#include "store/file_replace.h"

namespace tarnwick {

bool ReplaceFileWith(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) {
  return MoveFileExW(replacement.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace tarnwick
