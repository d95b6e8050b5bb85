// What the program last knew each of its files to hold: what its own last write put
// there (see recorded_write_steps.h), or what a look found when the file had changed
// since. The watch of the program directory compares a file that changed with this, so
// that the program's own saves are not taken for changes made outside.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "store/file_identity.h"

namespace tarnwick {

class KnownFiles {
 public:
  enum class Check {
    kSame,        // the file holds the bytes known (or is missing, as known)
    kChanged,     // it holds other bytes, or none: what it holds now is known from now on
    kUnreadable,  // it could not be read now; what is known stays
  };

  // What a write put into the file.
  void Remember(const std::filesystem::path& file, const FileIdentity& identity);
  // Compares the file on disk with what is known of it. A file never seen before counts
  // as changed. A file whose size and last-write time are as known is not read again
  // when that time lay well before the look that found it: a write in the same tick of
  // the file system's clock could otherwise pass unseen.
  Check CheckFile(const std::filesystem::path& file);

 private:
  struct Entry {
    FileIdentity identity;
    std::filesystem::file_time_type looked_at;  // when the identity was taken
  };
  // nullopt: known to be missing.
  using Known = std::optional<Entry>;

  // What is known of the file; nullopt when nothing is.
  std::optional<Known> Find(const std::filesystem::path& file);
  // The glance finds the file as known, and nobody wrote it since.
  static bool Unwritten(const Entry& known, const FileLook& glance);

  std::mutex mutex_;
  std::map<std::filesystem::path, Known> known_;
};

}  // namespace tarnwick
