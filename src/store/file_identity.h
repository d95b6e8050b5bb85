// What a file holds, told apart without keeping its bytes: their number and digest, and
// the file's last-write time. Two identities with the same size and digest stand for the
// same bytes; the last-write time lets a look at a file that nobody wrote since skip
// reading it (see known_files.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

struct FileIdentity {
  std::uintmax_t size = 0;
  std::uint64_t digest = 0;
  // Unknown for bytes just written, until a look at the file finds them there.
  std::optional<std::filesystem::file_time_type> last_write;

  bool SameBytes(const FileIdentity& other) const {
    return size == other.size && digest == other.digest;
  }
};

// The identity of bytes about to be written, with no last-write time yet.
FileIdentity IdentityOfBytes(std::string_view bytes);

// A look at a file on disk.
struct FileLook {
  enum class State {
    kFound,       // identity holds what the file held when it was read
    kMissing,     // there is no such file
    kUnreadable,  // the file is there but could not be read now (held by another program)
  };
  State state = State::kMissing;
  FileIdentity identity;
};

// Reads the file and takes its identity. The last-write time is taken before the bytes,
// so that a write in between makes the identity differ from both the old and the new
// content rather than pass for either.
FileLook LookAtFile(const std::filesystem::path& file);
// The size and last-write time of the file without reading it; the digest stays 0.
FileLook GlanceAtFile(const std::filesystem::path& file);

}  // namespace tarnwick
