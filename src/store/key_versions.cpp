/*
 * Finds the kept versions of the settings file that still hold the data key, plain or sealed, and
 * zeroes and then deletes each of them. HoldsDataKey reads the bytes as INI text, and
 * RemoveKeyVersions checks every version that ListVersions returns for the file's directory and
 * name.
 */
#include "store/key_versions.h"

#include <fstream>
#include <string>
#include <system_error>

#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/ini_text.h"
#include "store/master_password_section.h"

namespace tarnwick {
namespace {

constexpr std::size_t kMaxValueBytes = 10239;

// A key counts only when it is there with a non-empty value, so an emptied entry does not mark the
// bytes as holding the key.
bool HasValue(std::string_view bytes, std::string_view section, std::string_view key) {
  const auto value = FindIniValue(bytes, section, key, kMaxValueBytes);
  return value && !value->empty();
}

// Overwrites the version's bytes before it goes, so that they do not stay behind on the
// disk in the blocks it frees.
bool Overwrite(const std::filesystem::path& version, std::uintmax_t size) {
  // Opening for both input and output does not truncate the file, so the zeros land over the old
  // bytes. A missing file fails here.
  std::fstream file(version, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) {
    return false;
  }
  const std::string zeros(static_cast<std::size_t>(size), '\0');
  file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace

bool HoldsDataKey(std::string_view settings_bytes) {
  return HasValue(settings_bytes, "配置", "密钥") ||
         HasValue(settings_bytes, kMasterPasswordSection, kSaltKey) ||
         HasValue(settings_bytes, kMasterPasswordSection, kIterationsKey) ||
         HasValue(settings_bytes, kMasterPasswordSection, kNonceKey) ||
         HasValue(settings_bytes, kMasterPasswordSection, kSealedKeyKey);
}

bool RemoveKeyVersions(const std::filesystem::path& settings_file) {
  bool all_removed = true;
  for (const BackupVersion& version :
       ListVersions(settings_file.parent_path(), PathToUtf8(settings_file.filename()))) {
    const auto bytes = ReadWholeFile(version.path);
    // A version that cannot be read is removed too: when in doubt, it is treated as holding the
    // key.
    if (bytes && !HoldsDataKey(*bytes)) {
      continue;
    }
    std::error_code error;
    Overwrite(version.path, version.size);
    // Either a false return or a set error counts as a failure, and the walk still goes on to the
    // remaining versions.
    if (!std::filesystem::remove(version.path, error) || error) {
      all_removed = false;
    }
  }
  return all_removed;
}

}  // namespace tarnwick
