// The saves of this run that can be taken back, one stack per register file: each save
// remembers what the file held before it (the version its backup kept, or nothing) and
// the bytes it wrote. A save is taken back only while the file still holds exactly those
// bytes, by putting back what it held before.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "store/file_identity.h"

namespace tarnwick {

struct UndoStep {
  enum class Before {
    kMissing,  // there was no file
    kEmpty,    // the file held no bytes
    kVersion,  // the file's bytes were kept as version
  };
  Before before = Before::kMissing;
  std::filesystem::path version;  // for kVersion
  FileIdentity written;           // what the save put into the file
};

class UndoHistory {
 public:
  // The most steps kept per file; the oldest is dropped beyond that.
  static constexpr std::size_t kMaxSteps = 30;

  // A save of file went through.
  void Record(const std::filesystem::path& file, UndoStep step);
  // A save whose former content is not known: nothing before it can be taken back.
  void Forget(const std::filesystem::path& file);
  bool CanUndo(const std::filesystem::path& file) const;
  // The last save of file not yet taken back; nullopt when there is none.
  std::optional<UndoStep> Last(const std::filesystem::path& file) const;
  // The last save was taken back.
  void DropLast(const std::filesystem::path& file);

 private:
  std::map<std::filesystem::path, std::vector<UndoStep>> steps_;
};

}  // namespace tarnwick
