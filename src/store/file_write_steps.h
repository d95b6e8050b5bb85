// The operating-system steps of a durable file write, behind an interface so that a
// test can make any one of them fail and see what the write leaves behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace tarnwick {

// A file open for writing; destroying it closes the file.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Appends all of the bytes; false when not all of them could be written.
  virtual bool Write(std::string_view bytes) = 0;
  // Flushes what was written to the disk (FlushFileBuffers, fsync).
  virtual bool Flush() = 0;
};

class FileWriteSteps {
 public:
  virtual ~FileWriteSteps() = default;
  // Creates the file for writing; nullptr when it already exists or cannot be created.
  virtual std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const = 0;
  // Puts the closed file replacement in the place of target in one step, and makes the
  // change of the directory durable as far as the system allows. Refused, leaving both
  // files as they are, when target is marked read-only: a read-only register stays as
  // it is whether or not the system would replace it.
  virtual bool ReplaceTarget(const std::filesystem::path& replacement,
                             const std::filesystem::path& target) const = 0;
  virtual bool RemoveFile(const std::filesystem::path& file) const = 0;
};

// The steps of the running system.
const FileWriteSteps& SystemFileWriteSteps();

}  // namespace tarnwick
