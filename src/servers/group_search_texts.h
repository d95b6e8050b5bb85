// The searched texts of the server groups not on show, kept between searches: a group
// file is read again (through the loader of the group files) only when its size or
// last-write time changed, so that "查找下一个" pressed again and again does not read
// every group each time. The groups can be read ahead, before any search, on a thread
// of low priority; a search meanwhile reads whatever that thread has not kept yet.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/file_identity.h"
#include "store/record_search.h"

namespace tarnwick {

class GroupSearchTexts {
 public:
  GroupSearchTexts() = default;
  GroupSearchTexts(const GroupSearchTexts&) = delete;
  GroupSearchTexts& operator=(const GroupSearchTexts&) = delete;
  // Stops a reading in the background after the file it is reading, and waits for it.
  ~GroupSearchTexts();

  // The texts of the servers of the group in the program directory; no records for a
  // group whose file is missing or cannot be read. They stay as they are while held,
  // whatever is read later.
  std::shared_ptr<const SearchTexts> Of(const std::filesystem::path& directory,
                                        std::string_view pass_phrase, std::string_view group);

  // Reads the groups whose files changed since they were read, or were never read, on
  // several threads at once, so that a search going through every group waits for the
  // slowest share of them rather than for all in turn.
  void ReadAhead(const std::filesystem::path& directory, std::string_view pass_phrase,
                 std::span<const std::string> groups);

  // Reads the same groups on one thread of low priority and returns at once; a reading
  // in the background started before is stopped first.
  void ReadAheadInBackground(std::filesystem::path directory, std::string pass_phrase,
                             std::vector<std::string> groups);
  // Waits until a reading in the background has gone through its groups.
  void FinishReadingAhead();

 private:
  struct Entry {
    FileLook glance;  // the file's size and last-write time before it was read
    std::filesystem::file_time_type read_at;
    std::shared_ptr<const SearchTexts> texts;
    bool opened;  // false when the file was there but could not be opened
  };
  static bool StillAsRead(const Entry& entry, const FileLook& glance);
  static Entry Read(const std::filesystem::path& directory, std::string_view pass_phrase,
                    std::string_view group);
  // The groups not kept as their files are now.
  std::vector<std::string> Stale(const std::filesystem::path& directory,
                                 std::span<const std::string> groups) const;
  void Keep(const std::string& group, Entry entry);
  void StopBackground();

  mutable std::mutex mutex_;  // guards entries_
  std::map<std::string, Entry, std::less<>> entries_;
  std::atomic<bool> stop_background_{false};
  std::thread background_;
};

}  // namespace tarnwick
