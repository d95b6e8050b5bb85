// The folder watch on Linux: an inotify watch of the folder and a pipe that Wake writes to,
// both polled on the watch thread.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/folder_watch_platform.h"

namespace tarnwick {
namespace {

// A new, renamed or removed entry, and a write.
constexpr std::uint32_t kChangesOfInterest =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ONLYDIR;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

// The names of the events in the bytes read; an event that would reach past them ends
// the list.
FolderChanges ChangesIn(const std::byte* bytes, std::size_t length) {
  FolderChanges changes;
  constexpr std::size_t kHeader = sizeof(inotify_event);
  for (std::size_t offset = 0; offset + kHeader <= length;) {
    inotify_event event;
    std::memcpy(&event, bytes + offset, kHeader);
    if (offset + kHeader + event.len > length) {
      break;
    }
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
      changes.lost = true;
    } else if (event.len > 0) {
      const auto* name = reinterpret_cast<const char*>(bytes + offset + kHeader);
      changes.names.emplace_back(name, strnlen(name, event.len));
    }
    offset += kHeader + event.len;
  }
  return changes;
}

class InotifyFolderWatch final : public FolderWatchPlatform {
 public:
  explicit InotifyFolderWatch(const std::filesystem::path& folder)
      : inotify_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      wake_read_.reset(ends[0]);
      wake_write_.reset(ends[1]);
    }
    watched_ = inotify_.get() >= 0 &&
               inotify_add_watch(inotify_.get(), folder.c_str(), kChangesOfInterest) >= 0;
  }

  bool opened() const { return watched_ && wake_read_.get() >= 0; }

  // The watch collects from its creation.
  bool Arm() override { return true; }

  std::optional<FolderChanges> Next() override {
    for (;;) {
      std::array<pollfd, 2> waits{pollfd{wake_read_.get(), POLLIN, 0},
                                  pollfd{inotify_.get(), POLLIN, 0}};
      if (poll(waits.data(), waits.size(), -1) < 0) {
        if (errno == EINTR) {
          continue;
        }
        return std::nullopt;
      }
      if (waits[0].revents != 0) {
        return std::nullopt;
      }
      // inotify hands out whole events only; the buffer takes at least one of any name.
      alignas(inotify_event) std::byte buffer[64 * 1024];
      const ssize_t length = read(inotify_.get(), buffer, sizeof(buffer));
      if (length > 0) {
        return ChangesIn(buffer, static_cast<std::size_t>(length));
      }
      if (length < 0 && errno != EAGAIN && errno != EINTR) {
        return std::nullopt;
      }
    }
  }

  void Wake() override {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake_write_.get(), &byte, 1);
  }

 private:
  Descriptor inotify_;
  Descriptor wake_read_;
  Descriptor wake_write_;
  bool watched_ = false;
};

}  // namespace

std::unique_ptr<FolderWatchPlatform> OpenFolderWatch(const std::filesystem::path& folder) {
  auto watch = std::make_unique<InotifyFolderWatch>(folder);
  if (!watch->opened()) {
    return nullptr;
  }
  return watch;
}

}  // namespace tarnwick
