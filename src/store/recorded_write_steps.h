// Write steps that pass every step on to other steps (the system's) and remember, in the
// known files, what each completed write put into its target. With them the program's
// own saves are known byte for byte, with no second look at the file that a change made
// outside at the same moment could slip into.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "store/file_write_steps.h"
#include "store/known_files.h"

namespace tarnwick {

class RecordedWriteSteps final : public FileWriteSteps {
 public:
  // Both must outlive the steps.
  RecordedWriteSteps(const FileWriteSteps& inner, KnownFiles& known);

  std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const override;
  // Once the replacement is in place, its bytes are what the target is known to hold.
  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override;
  bool RemoveFile(const std::filesystem::path& file) const override;

  // What is being written to one new file.
  struct Written;

 private:
  std::shared_ptr<Written> TakeWritten(const std::filesystem::path& file) const;

  const FileWriteSteps& inner_;
  KnownFiles& known_;
  mutable std::mutex mutex_;
  // The new files being written, by path, until they replace their target or are removed.
  mutable std::map<std::filesystem::path, std::shared_ptr<Written>> being_written_;
};

}  // namespace tarnwick
