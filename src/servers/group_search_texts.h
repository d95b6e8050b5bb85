// The searched texts of the server groups not on show, kept between searches: a group
// file is read again (through the loader of the group files) only when its size or
// last-write time changed, so that "查找下一个" pressed again and again does not read
// every group each time.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "store/file_identity.h"
#include "store/record_search.h"

namespace tarnwick {

class GroupSearchTexts {
 public:
  // The texts of the servers of the group in the program directory; no records for a
  // group whose file is missing or cannot be read.
  const SearchTexts& Of(const std::filesystem::path& directory, std::string_view pass_phrase,
                        std::string_view group);

  // Reads the groups whose files changed since they were read, or were never read, on
  // several threads at once, so that a search going through every group waits for the
  // slowest share of them rather than for all in turn.
  void ReadAhead(const std::filesystem::path& directory, std::string_view pass_phrase,
                 std::span<const std::string> groups);

 private:
  struct Entry {
    FileLook glance;  // the file's size and last-write time before it was read
    std::filesystem::file_time_type read_at;
    SearchTexts texts;
  };
  static bool StillAsRead(const Entry& entry, const FileLook& glance);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tarnwick
