/*
 * Finds the server groups by listing the group files of the program directory, and creates,
 * renames and deletes those files. ListGroupFiles is the one directory scan. CopiedGroups then
 * marks each listed name that is a conflict copy of another listed name. ListGroupNames keeps the
 * unmarked names of that scan and ListConflictCopies the marked ones, so both come out in the same
 * order. A rename target passes through CheckNewGroupName just as a new group's name does.
 * Deleting keeps a backup first and removes nothing when the backup fails.
 */
#include "servers/groups.h"

#include <algorithm>
#include <functional>
#include <set>
#include <system_error>
#include <utility>

#include "store/account_document.h"
#include "store/conflict_copy_name.h"
#include "store/file_io.h"
#include "store/group_file_name.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

// Bytes below 0x20 and the byte 0x7F are control characters; the listed ASCII characters cannot
// stand in a file name. Every byte of a multi-byte UTF-8 character is 0x80 or above, so Chinese
// names pass.
bool HoldsForbiddenCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ||
           std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
}

bool IsUsableFileName(std::string_view name) {
  if (name.empty() || HoldsForbiddenCharacter(name)) {
    return false;
  }
  if (name.find_first_not_of('.') == std::string_view::npos) {
    return false;
  }
  // A final dot or blank is refused, like a name made only of dots, because such a name cannot
  // hold a file of that exact name.
  return name.back() != '.' && name.back() != ' ';
}

// Every group file's name without the ending, in the selector's order, copies included.
std::optional<std::vector<std::string>> ListGroupFiles(
    const std::filesystem::path& program_directory) {
  // Each file keeps its name in two forms: the code-page bytes, which decide the sort order, and
  // the UTF-8 name, which is returned.
  std::vector<std::pair<std::string, std::string>> files;  // (code-page bytes, UTF-8 name)
  std::error_code error;
  // The iterator reports a failure through error instead of throwing. The loop stops at the first
  // failure, and the check after it then drops the whole listing rather than returning part of it.
  for (std::filesystem::directory_iterator entry(program_directory, error), end;
       !error && entry != end; entry.increment(error)) {
    // A separate error code lets an entry whose type cannot be read be skipped without ending the
    // listing.
    std::error_code kind_error;
    if (!entry->is_regular_file(kind_error)) {
      continue;
    }
    std::string name = PathToUtf8(entry->path().filename());
    if (IsGroupFileName(name)) {
      files.emplace_back(Utf8ToAnsi(name), std::move(name));
    }
  }
  if (error) {
    return std::nullopt;
  }
  // Bytes are compared as unsigned, so a byte of 0x80 or above, such as the first byte of a
  // double-byte Chinese character, sorts after every ASCII byte. With a signed char it would sort
  // before them.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(
        a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), [](char x, char y) {
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
  std::vector<std::string> groups;
  groups.reserve(files.size());
  for (auto& [bytes, name] : files) {
    name.resize(name.size() - kGroupFileEnding.size());
    groups.push_back(std::move(name));
  }
  return groups;
}

// For each name in names, the group it is a conflict copy of.
std::vector<std::optional<std::string>> CopiedGroups(const std::vector<std::string>& names) {
  // The set holds every listed name, copies included, so ConflictCopyOf tests each candidate
  // original against names present in this same scan.
  const std::set<std::string, std::less<>> listed(names.begin(), names.end());
  const auto is_listed = [&listed](std::string_view name) { return listed.contains(name); };
  std::vector<std::optional<std::string>> groups;
  groups.reserve(names.size());
  for (const std::string& name : names) {
    groups.push_back(ConflictCopyOf(name, is_listed));
  }
  return groups;
}

// A group of that name would be taken for a conflict copy and not listed.
bool NamesConflictCopy(const std::filesystem::path& program_directory, std::string_view name) {
  // When the directory cannot be listed, no name counts as a conflict copy here; the caller's
  // existence check still runs afterwards.
  const std::optional<std::vector<std::string>> names = ListGroupFiles(program_directory);
  if (!names) {
    return false;
  }
  const std::set<std::string, std::less<>> listed(names->begin(), names->end());
  return ConflictCopyOf(name, [&listed](std::string_view group) { return listed.contains(group); })
      .has_value();
}

}  // namespace

std::optional<std::vector<std::string>> ListGroupNames(
    const std::filesystem::path& program_directory) {
  std::optional<std::vector<std::string>> names = ListGroupFiles(program_directory);
  if (!names) {
    return std::nullopt;
  }
  const std::vector<std::optional<std::string>> copied = CopiedGroups(*names);
  std::vector<std::string> groups;
  groups.reserve(names->size());
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (!copied[i]) {
      groups.push_back(std::move((*names)[i]));
    }
  }
  return groups;
}

std::vector<ConflictCopy> ListConflictCopies(const std::filesystem::path& program_directory) {
  const std::optional<std::vector<std::string>> names = ListGroupFiles(program_directory);
  if (!names) {
    return {};
  }
  const std::vector<std::optional<std::string>> copied = CopiedGroups(*names);
  std::vector<ConflictCopy> copies;
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (copied[i]) {
      copies.push_back({(*names)[i], *copied[i]});
    }
  }
  return copies;
}

NewGroupCheck CheckNewGroupName(const std::filesystem::path& program_directory,
                                std::string_view name) {
  // The default group's name is refused outright, even when no file of that name exists.
  if (name == kDefaultGroupName || !IsUsableFileName(name)) {
    return NewGroupCheck::kUnusableName;
  }
  const auto file = GroupFilePath(program_directory, name);
  // GroupFilePath gives no path for a name it cannot turn into a group file, and such a name
  // counts as unusable too.
  if (!file || NamesConflictCopy(program_directory, name)) {
    return NewGroupCheck::kUnusableName;
  }
  std::error_code error;
  // When the existence check itself fails, exists returns false and the name counts as usable; the
  // error is not passed on.
  return std::filesystem::exists(*file, error) ? NewGroupCheck::kExists : NewGroupCheck::kUsable;
}

bool CreateGroupFile(const std::filesystem::path& program_directory, std::string_view name) {
  const auto file = GroupFilePath(program_directory, name);
  return file && WriteFileAtomically(*file, {});
}

GroupFileChange RenameGroupFile(const std::filesystem::path& program_directory,
                                std::string_view from, std::string_view to) {
  // The target is checked like a new group's name, so renaming onto a listed group gives kExists
  // and overwrites nothing.
  switch (CheckNewGroupName(program_directory, to)) {
    case NewGroupCheck::kUnusableName:
      return GroupFileChange::kUnusableName;
    case NewGroupCheck::kExists:
      return GroupFileChange::kExists;
    case NewGroupCheck::kUsable:
      break;
  }
  const auto source = GroupFilePath(program_directory, from);
  const auto target = GroupFilePath(program_directory, to);
  std::error_code error;
  // A source that does not exist, or whose existence cannot be checked, gives kFailed before any
  // rename is tried.
  if (!source || !target || !std::filesystem::exists(*source, error)) {
    return GroupFileChange::kFailed;
  }
  std::filesystem::rename(*source, *target, error);
  return error ? GroupFileChange::kFailed : GroupFileChange::kDone;
}

GroupFileChange DeleteGroupFile(const std::filesystem::path& program_directory,
                                std::string_view group, const RegisterBackups& backups) {
  const auto file = GroupFilePath(program_directory, group);
  if (!file) {
    return GroupFileChange::kFailed;
  }
  // Only kFailed stops the removal; any other backup result lets it go on.
  if (backups.BackUpBeforeRemove(*file) == BackupResult::kFailed) {
    return GroupFileChange::kNotKept;
  }
  std::error_code error;
  // remove returns false both on an error and when the file is already gone, so a group whose file
  // vanished meanwhile also gives kFailed.
  return std::filesystem::remove(*file, error) && !error ? GroupFileChange::kDone
                                                         : GroupFileChange::kFailed;
}

}  // namespace tarnwick
