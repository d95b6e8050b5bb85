/*
 * Builds FileIdentity values either from bytes about to be written or from a file on disk.
 * GlanceAtFile takes the size and last-write time from the file system only. LookAtFile starts
 * from that glance and adds the FNV-1a digest of the bytes it then reads, so its time is taken
 * before the read.
 */
#include "store/file_identity.h"

#include <string>
#include <system_error>

#include "base/fnv1a.h"
#include "store/file_io.h"

namespace tarnwick {

FileIdentity IdentityOfBytes(std::string_view bytes) {
  return FileIdentity{bytes.size(), Fnv1a64Of(bytes), std::nullopt};
}

FileLook GlanceAtFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Tested before the error code, since a missing file also sets it; any other failure or a
  // non-regular file counts as unreadable.
  if (status.type() == std::filesystem::file_type::not_found) {
    return {FileLook::State::kMissing, {}};
  }
  FileLook look{FileLook::State::kUnreadable, {}};
  if (status.type() != std::filesystem::file_type::regular) {
    return look;
  }
  const auto last_write = std::filesystem::last_write_time(file, error);
  if (error) {
    return look;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return look;
  }
  look.state = FileLook::State::kFound;
  look.identity.size = size;
  look.identity.last_write = last_write;
  return look;
}

FileLook LookAtFile(const std::filesystem::path& file) {
  FileLook look = GlanceAtFile(file);
  if (look.state != FileLook::State::kFound) {
    return look;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    std::error_code error;
    // A read that fails because the file was removed after the glance gives kMissing; a failed
    // existence check stays kUnreadable.
    const bool gone = !std::filesystem::exists(file, error) && !error;
    return {gone ? FileLook::State::kMissing : FileLook::State::kUnreadable, {}};
  }
  look.identity.size = bytes->size();
  look.identity.digest = Fnv1a64Of(*bytes);
  return look;
}

}  // namespace tarnwick
