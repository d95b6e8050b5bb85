/*
 * Records a file's presence, size, last-write time and std::hash digest, and checks the disk
 * against such a record later. StillAsRecorded compares cheap metadata first and reads the bytes
 * only when just the time differs.
 */
#include "store/disk_state.h"

#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "store/file_io.h"

namespace tarnwick {
namespace {

std::size_t Digest(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

}  // namespace

DiskState DiskStateOf(const std::filesystem::path& file, bool exists, std::string_view bytes) {
  if (!exists) {
    return {};
  }
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  // A time that cannot be read is recorded as the zero file time, so a later check falls back to
  // the digest.
  return {true, bytes.size(), error ? std::filesystem::file_time_type{} : written, Digest(bytes)};
}

bool StillAsRecorded(const std::filesystem::path& file, const DiskState& recorded) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Tested before the error code, which a missing file also sets; a missing file matches only a
  // record of no file.
  if (status.type() == std::filesystem::file_type::not_found) {
    return !recorded.exists;
  }
  if (error || !std::filesystem::is_regular_file(status) || !recorded.exists) {
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size != recorded.size) {
    return false;
  }
  const auto written = std::filesystem::last_write_time(file, error);
  if (!error && written == recorded.written) {
    return true;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  return bytes && Digest(*bytes) == recorded.digest;
}

bool VanishedSince(const std::filesystem::path& file, const DiskState& recorded) {
  std::error_code error;
  return recorded.exists &&
         std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace tarnwick
