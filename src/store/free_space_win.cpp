#include <windows.h>

#include <string>

#include "store/free_space.h"

namespace tarnwick {
namespace {

class WindowsFreeSpace final : public FreeSpace {
 public:
  std::optional<std::uintmax_t> AvailableBytes(const std::filesystem::path& folder) const override {
    // A share (\\server\share) must be named with a trailing backslash; any folder may be.
    std::wstring name = folder.wstring();
    if (!name.ends_with(L'\\')) {
      name += L'\\';
    }
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(name.c_str(), &available, nullptr, nullptr)) {
      return std::nullopt;
    }
    return std::uintmax_t{available.QuadPart};
  }
};

}  // namespace

const FreeSpace& SystemFreeSpace() {
  static const WindowsFreeSpace space;
  return space;
}

}  // namespace tarnwick
