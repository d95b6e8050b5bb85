#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "base/kernel_handle_win.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

// The most one ReadFile call is asked to read.
constexpr std::size_t kMaxReadBytes = std::size_t{1} << 30;

}  // namespace

// Opened sharing everything: while it is read, a save (of this program or another) can
// still replace the file and a sync tool rename or delete it, and a file that another
// program holds open to rename it can still be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t max_bytes) {
  const KernelHandle handle(CreateFileW(
      file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size{};
  if (!handle.valid() || GetFileSizeEx(handle.get(), &size) == 0 || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) > max_bytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const auto chunk = static_cast<DWORD>(std::min(bytes.size() - done, kMaxReadBytes));
    DWORD read = 0;
    if (ReadFile(handle.get(), bytes.data() + done, chunk, &read, nullptr) == 0 || read == 0) {
      return std::nullopt;
    }
    done += read;
  }
  return bytes;
}

}  // namespace tarnwick
