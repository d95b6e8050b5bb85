#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "store/file_write_steps.h"

namespace tarnwick {
namespace {

class PosixFile final : public WritableFile {
 public:
  explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override { ::close(descriptor_); }

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Flush() override { return ::fsync(descriptor_) == 0; }

 private:
  int descriptor_;
};

bool IsReadOnly(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

// Makes a rename in the directory durable. Only best effort: the renamed file's content
// is already on the disk, so a directory that cannot be flushed can at worst bring back
// the old file whole after a power cut, never a damaged one.
void FlushDirectory(const std::filesystem::path& directory) {
  const int descriptor =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

class PosixSteps final : public FileWriteSteps {
 public:
  std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const override {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor < 0 ? nullptr : std::make_unique<PosixFile>(descriptor);
  }

  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override {
    if (IsReadOnly(target) || std::rename(replacement.c_str(), target.c_str()) != 0) {
      return false;
    }
    FlushDirectory(target.parent_path());
    return true;
  }

  bool RemoveFile(const std::filesystem::path& file) const override {
    return ::unlink(file.c_str()) == 0;
  }
};

}  // namespace

const FileWriteSteps& SystemFileWriteSteps() {
  static const PosixSteps steps;
  return steps;
}

}  // namespace tarnwick
