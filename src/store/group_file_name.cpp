/*
 * Maps a group name to its file in the program directory and recognizes group files there.
 * GroupFilePath refuses any name that could lead outside the directory or to a device, then
 * appends the group ending. HoldsNoGroupFile lists the directory and tests each regular file with
 * IsGroupFileName.
 */
#include "store/group_file_name.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "store/file_io.h"

namespace tarnwick {
namespace {

bool HasPathCharacter(std::string_view name) {
  return std::ranges::any_of(name, [](char c) {
    // Refuses control bytes, separators and the drive colon; every byte of a non-ASCII UTF-8
    // character is 0x80 or above, so such characters pass.
    return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':';
  });
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return upper;
}

// Windows opens the device for these names whatever ending follows a dot.
bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot decides, with trailing spaces dropped: "con .txt" gives
  // "CON" and is refused.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') {
    stem.remove_suffix(1);
  }
  const std::string upper = AsciiUpper(stem);
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::ranges::find(kPlain, upper) != kPlain.end()) {
    return true;
  }
  // Matches COM1 to COM9 and LPT1 to LPT9; "COM0" and "COM10" are ordinary names.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::optional<std::filesystem::path> GroupFilePath(const std::filesystem::path& program_directory,
                                                   std::string_view group) {
  if (group.empty() || HasPathCharacter(group) || IsDeviceName(group)) {
    return std::nullopt;
  }
  return program_directory / PathFromUtf8(std::string(group) + std::string(kGroupFileEnding));
}

bool IsGroupFileName(std::string_view file_name) {
  return file_name.size() > kGroupFileEnding.size() && file_name.ends_with(kGroupFileEnding);
}

bool HoldsNoGroupFile(const std::filesystem::path& program_directory) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(program_directory, error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code kind_error;
    if (entry->is_regular_file(kind_error) &&
        IsGroupFileName(PathToUtf8(entry->path().filename()))) {
      return false;
    }
  }
  // An error while listing ends the loop, so a partial listing gives false rather than passing for
  // an empty directory.
  return !error;
}

}  // namespace tarnwick
