// The names of the entries of a directory, sorted, for tests that check what a write
// left behind.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/file_io.h"

namespace tarnwick {

inline std::vector<std::string> FileNames(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(PathToUtf8(entry.path().filename()));
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace tarnwick
