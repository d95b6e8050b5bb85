// The room left on a disk, behind an interface so that a test can stand for a nearly
// full disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarnwick {

class FreeSpace {
 public:
  virtual ~FreeSpace() = default;
  // The bytes the running user may still write on the disk of folder (an existing
  // folder); a quota counts. nullopt when the system cannot tell.
  virtual std::optional<std::uintmax_t> AvailableBytes(
      const std::filesystem::path& folder) const = 0;
};

// The running system's disks.
const FreeSpace& SystemFreeSpace();

}  // namespace tarnwick
