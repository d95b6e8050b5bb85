/*
 * Free space from statvfs: the blocks available to unprivileged users times the fragment size,
 * which is the unit those blocks are counted in.
 */
#include <sys/statvfs.h>

#include "store/free_space.h"

namespace tarnwick {
namespace {

class PosixFreeSpace final : public FreeSpace {
 public:
  std::optional<std::uintmax_t> AvailableBytes(const std::filesystem::path& folder) const override {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) {
      return std::nullopt;
    }
    return std::uintmax_t{disk.f_bavail} * disk.f_frsize;
  }
};

}  // namespace

const FreeSpace& SystemFreeSpace() {
  static const PosixFreeSpace space;
  return space;
}

}  // namespace tarnwick
