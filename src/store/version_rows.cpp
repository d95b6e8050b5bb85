/*
 * Reads the current register file once, then reads each kept version and compares it with the
 * current bytes. A file name that is not a register gives no rows.
 */
#include "store/version_rows.h"

#include <optional>
#include <string>
#include <system_error>

#include "store/file_io.h"

namespace tarnwick {

std::vector<VersionRow> ListVersionRows(const std::filesystem::path& program_directory,
                                        std::string_view file_name, std::string_view pass_phrase) {
  std::vector<VersionRow> rows;
  const std::optional<RegisterKind> kind = RegisterKindOfFile(file_name);
  if (!kind) {
    return rows;
  }
  const std::filesystem::path file = program_directory / PathFromUtf8(file_name);
  const std::optional<std::string> current = ReadWholeFile(file);
  std::error_code error;
  // missing holds only when the read failed, the file does not exist and the check itself
  // succeeded. A failed read of an existing file, or of one whose existence could not be checked,
  // counts as unreadable.
  const bool missing = !current && !std::filesystem::exists(file, error) && !error;
  for (BackupVersion& version : ListVersions(program_directory, file_name)) {
    const std::optional<std::string> bytes = ReadWholeFile(version.path);
    VersionComparison comparison;
    if (!bytes) {
      comparison.summary.state = VersionSummary::State::kVersionUnreadable;
    } else if (!current && !missing) {
      // Compared with itself for its records alone.
      comparison = CompareVersion(*bytes, *bytes, *kind, pass_phrase);
      if (comparison.summary.state == VersionSummary::State::kCompared) {
        comparison.summary.state = VersionSummary::State::kCurrentUnreadable;
      }
    } else {
      // value_or("") makes a missing current file compare as empty bytes, so every record of the
      // version counts as added.
      comparison = CompareVersion(current.value_or(""), *bytes, *kind, pass_phrase);
    }
    rows.push_back({std::move(version), std::move(comparison)});
  }
  return rows;
}

}  // namespace tarnwick
