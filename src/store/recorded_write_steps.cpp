/*
 * Wraps other write steps so each new file they create is written through a DigestingFile. That
 * file adds every accepted byte to an Fnv1a64 digest and a size in a shared Written. The Written
 * stays in being_written_ by path until ReplaceTarget puts that file onto its target, and then the
 * size and digest are remembered in KnownFiles for the target; RemoveFile just drops it. The mutex
 * guards only the map.
 */
#include "store/recorded_write_steps.h"

#include <cstdint>
#include <utility>

#include "base/fnv1a.h"

namespace tarnwick {

struct RecordedWriteSteps::Written {
  Fnv1a64 digest;
  std::uintmax_t size = 0;
};

namespace {

class DigestingFile final : public WritableFile {
 public:
  DigestingFile(std::unique_ptr<WritableFile> file,
                std::shared_ptr<RecordedWriteSteps::Written> written)
      : file_(std::move(file)), written_(std::move(written)) {}

  bool Write(std::string_view bytes) override {
    // Bytes count toward the digest and size only after the inner Write reports success.
    if (!file_->Write(bytes)) {
      return false;
    }
    written_->digest.Add(bytes);
    written_->size += bytes.size();
    return true;
  }
  bool Flush() override { return file_->Flush(); }

 private:
  std::unique_ptr<WritableFile> file_;
  std::shared_ptr<RecordedWriteSteps::Written> written_;
};

}  // namespace

RecordedWriteSteps::RecordedWriteSteps(const FileWriteSteps& inner, KnownFiles& known)
    : inner_(inner), known_(known) {}

std::unique_ptr<WritableFile> RecordedWriteSteps::CreateNewFile(
    const std::filesystem::path& file) const {
  std::unique_ptr<WritableFile> created = inner_.CreateNewFile(file);
  if (created == nullptr) {
    return nullptr;
  }
  // Shared between the map and the returned file, so taking the entry out of the map does not end
  // the file's writes into it.
  auto written = std::make_shared<Written>();
  {
    std::lock_guard lock(mutex_);
    // Creating the same path again replaces the earlier entry.
    being_written_[file] = written;
  }
  return std::make_unique<DigestingFile>(std::move(created), std::move(written));
}

bool RecordedWriteSteps::ReplaceTarget(const std::filesystem::path& replacement,
                                       const std::filesystem::path& target) const {
  // The entry is taken before the inner replace, so it is dropped even when the replace fails.
  const std::shared_ptr<Written> written = TakeWritten(replacement);
  if (!inner_.ReplaceTarget(replacement, target)) {
    return false;
  }
  if (written) {
    // A replacement this object did not create has no entry, and nothing is remembered for its
    // target.
    known_.Remember(target, FileIdentity{written->size, written->digest.value(), std::nullopt});
  }
  return true;
}

bool RecordedWriteSteps::RemoveFile(const std::filesystem::path& file) const {
  // Dropping the entry first means a removed file's bytes are never remembered for any target.
  TakeWritten(file);
  return inner_.RemoveFile(file);
}

std::shared_ptr<RecordedWriteSteps::Written> RecordedWriteSteps::TakeWritten(
    const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  const auto entry = being_written_.find(file);
  if (entry == being_written_.end()) {
    return nullptr;
  }
  std::shared_ptr<Written> written = std::move(entry->second);
  being_written_.erase(entry);
  return written;
}

}  // namespace tarnwick
