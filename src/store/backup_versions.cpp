/*
 * Finds the versions kept in the backup folder. ListBackupFolder reads the folder once and turns
 * each regular file whose name parses into a BackupVersion with its size and link count.
 * ListVersions keeps only those of one file name and orders them newest first.
 */
#include "store/backup_versions.h"

#include <algorithm>
#include <system_error>

#include "store/file_io.h"

namespace tarnwick {

std::filesystem::path BackupFolder(const std::filesystem::path& program_directory) {
  return program_directory / PathFromUtf8(kBackupFolderName);
}

std::vector<BackupVersion> ListBackupFolder(const std::filesystem::path& folder) {
  std::vector<BackupVersion> versions;
  std::error_code error;
  // Listing stops at the first error from opening or advancing, so a missing folder gives an empty
  // list, and a failure midway keeps what was read so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code entry_error;
    if (!entry->is_regular_file(entry_error)) {
      continue;
    }
    std::optional<BackupName> name = ParseBackupName(PathToUtf8(entry->path().filename()));
    const std::uintmax_t size = entry->file_size(entry_error);
    if (!name || entry_error) {
      continue;
    }
    // When the link count cannot be read, the version counts as having a single name.
    const std::uintmax_t links = entry->hard_link_count(entry_error);
    versions.push_back({std::move(*name), entry->path(), size, entry_error ? 1 : links});
  }
  return versions;
}

std::vector<BackupVersion> ListVersions(const std::filesystem::path& program_directory,
                                        std::string_view file_name) {
  std::vector<BackupVersion> versions = ListBackupFolder(BackupFolder(program_directory));
  std::erase_if(versions, [&](const BackupVersion& v) { return v.name.file_name != file_name; });
  std::ranges::sort(versions, [](const BackupVersion& a, const BackupVersion& b) {
    return a.name.IsNewerThan(b.name);
  });
  return versions;
}

}  // namespace tarnwick
