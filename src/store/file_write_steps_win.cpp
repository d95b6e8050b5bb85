/*
 * Implements the write steps with Win32 calls. CreateNewFile opens with CREATE_NEW, WindowsFile
 * writes in chunks and flushes with FlushFileBuffers, and ReplaceTarget checks for read-only
 * before MoveFileExW. SystemFileWriteSteps hands out one shared, stateless instance.
 */
#include <windows.h>

#include <algorithm>
#include <utility>

#include "base/kernel_handle_win.h"

#include "store/file_write_steps.h"

namespace tarnwick {
namespace {

// The most one WriteFile call is asked to write.
constexpr std::size_t kMaxWriteBytes = std::size_t{1} << 30;

class WindowsFile final : public WritableFile {
 public:
  explicit WindowsFile(KernelHandle handle) : handle_(std::move(handle)) {}

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // WriteFile takes a DWORD length, so a longer view is written in chunks of at most 1 GiB,
      // which fits in a DWORD.
      const auto chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxWriteBytes));
      DWORD written = 0;
      if (!WriteFile(handle_.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
        return false;
      }
      // A short write resumes after the bytes written; zero bytes written returns false instead of
      // looping forever.
      bytes.remove_prefix(written);
    }
    return true;
  }

  bool Flush() override { return FlushFileBuffers(handle_.get()) != 0; }

 private:
  KernelHandle handle_;
};

bool IsReadOnly(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  // Attributes that cannot be read count as not read-only, which leaves the outcome to
  // MoveFileExW.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

class WindowsSteps final : public FileWriteSteps {
 public:
  std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const override {
    // Share mode 0 keeps other programs from opening the temporary while it is being written;
    // CREATE_NEW fails on an existing file.
    KernelHandle handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle.valid() ? std::make_unique<WindowsFile>(std::move(handle)) : nullptr;
  }

  // MoveFileExW itself refuses a read-only target on Windows but replaces it under Wine,
  // hence the check first.
  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override {
    return !IsReadOnly(target) &&
           MoveFileExW(replacement.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  bool RemoveFile(const std::filesystem::path& file) const override {
    return DeleteFileW(file.c_str()) != 0;
  }
};

}  // namespace

const FileWriteSteps& SystemFileWriteSteps() {
  static const WindowsSteps steps;
  return steps;
}

}  // namespace tarnwick
