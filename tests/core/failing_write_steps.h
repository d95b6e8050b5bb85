// File write steps for tests: the system's, except that one chosen step fails (from
// construction, or from a call of Fail on).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "store/file_write_steps.h"

namespace tarnwick {

enum class FailingStep {
  kCreate,   // the temporary file cannot be created
  kWrite,    // half of the bytes are written, then the disk is full
  kFlush,    // the bytes cannot be flushed to the disk
  kReplace,  // the target cannot be replaced
};

// Each step that can fail, named for the test messages.
struct FailingStepCase {
  const char* what;
  FailingStep step;
};
inline constexpr FailingStepCase kEveryFailingStep[] = {
    {"temporary file not creatable", FailingStep::kCreate},
    {"write failing part-way", FailingStep::kWrite},
    {"flush failing", FailingStep::kFlush},
    {"replace refused", FailingStep::kReplace},
};

class FailingWriteSteps final : public FileWriteSteps {
 public:
  FailingWriteSteps() = default;
  explicit FailingWriteSteps(FailingStep failing) : failing_(failing) {}
  void Fail(FailingStep failing) { failing_ = failing; }

  std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const override {
    if (failing_ == FailingStep::kCreate) {
      return nullptr;
    }
    auto opened = SystemFileWriteSteps().CreateNewFile(file);
    if (opened == nullptr || !failing_) {
      return opened;
    }
    return std::make_unique<File>(std::move(opened), *failing_);
  }
  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override {
    return failing_ != FailingStep::kReplace &&
           SystemFileWriteSteps().ReplaceTarget(replacement, target);
  }
  bool RemoveFile(const std::filesystem::path& file) const override {
    return SystemFileWriteSteps().RemoveFile(file);
  }

 private:
  class File final : public WritableFile {
   public:
    File(std::unique_ptr<WritableFile> file, FailingStep failing)
        : file_(std::move(file)), failing_(failing) {}
    bool Write(std::string_view bytes) override {
      if (failing_ == FailingStep::kWrite) {
        file_->Write(bytes.substr(0, bytes.size() / 2));
        return false;
      }
      return file_->Write(bytes);
    }
    bool Flush() override { return failing_ != FailingStep::kFlush && file_->Flush(); }

   private:
    std::unique_ptr<WritableFile> file_;
    FailingStep failing_;
  };

  std::optional<FailingStep> failing_;
};

}  // namespace tarnwick
