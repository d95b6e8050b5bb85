// What a register file on disk looked like when this program last read or wrote it, so
// that a save can tell whether another program (a second copy, a sync tool) changed the
// file since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tarnwick {

struct DiskState {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  std::size_t digest = 0;  // of the bytes

  friend bool operator==(const DiskState&, const DiskState&) = default;
};

// The state of file right after its bytes were read or written; a missing file when
// exists is false.
DiskState DiskStateOf(const std::filesystem::path& file, bool exists, std::string_view bytes);

// Whether the file still is as recorded. Size and last-write time decide when they
// differ from the record only in the time: the bytes are then compared by their digest.
bool StillAsRecorded(const std::filesystem::path& file, const DiskState& recorded);

// Whether the file was there as recorded and is now gone; false when whether it is there
// cannot be told.
bool VanishedSince(const std::filesystem::path& file, const DiskState& recorded);

}  // namespace tarnwick
