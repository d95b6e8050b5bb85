// The folder watch on Windows: ReadDirectoryChangesW on the folder opened for overlapped
// reads, one read outstanding at a time, issued and waited for on the watch thread. Wake
// sets an event; the waiting thread then cancels its read with CancelIoEx.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/folder_watch_platform.h"
#include "base/kernel_handle_win.h"

namespace tarnwick {
namespace {

// A new, renamed or removed entry, and a write that changes the size or last-write time.
constexpr DWORD kChangesOfInterest =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
// The system keeps changes that come between two reads in a buffer of this size, and
// reports a loss when they do not fit. Folders on a network share take at most 64 KB.
constexpr DWORD kBufferBytes = 64 * 1024;

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

// The names of the records the system wrote into the buffer; a record that would reach
// past the bytes written ends the list.
std::vector<std::string> NamesIn(const std::vector<DWORD>& buffer, std::size_t bytes) {
  std::vector<std::string> names;
  const auto* start = reinterpret_cast<const std::byte*>(buffer.data());
  constexpr std::size_t kHeader = offsetof(FILE_NOTIFY_INFORMATION, FileName);
  for (std::size_t offset = 0; offset + kHeader <= bytes;) {
    FILE_NOTIFY_INFORMATION record;
    std::memcpy(&record, start + offset, kHeader);
    if (offset + kHeader + record.FileNameLength > bytes) {
      break;
    }
    std::wstring name(record.FileNameLength / sizeof(wchar_t), L'\0');
    std::memcpy(name.data(), start + offset + kHeader, name.size() * sizeof(wchar_t));
    names.push_back(Utf8Of(name));
    if (record.NextEntryOffset == 0) {
      break;
    }
    offset += record.NextEntryOffset;
  }
  return names;
}

class WindowsFolderWatch final : public FolderWatchPlatform {
 public:
  explicit WindowsFolderWatch(const std::filesystem::path& folder)
      : folder_(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                            nullptr)),
        read_done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        wake_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        buffer_(kBufferBytes / sizeof(DWORD)) {}
  WindowsFolderWatch(const WindowsFolderWatch&) = delete;
  WindowsFolderWatch& operator=(const WindowsFolderWatch&) = delete;
  ~WindowsFolderWatch() override { CancelRead(); }

  bool opened() const { return folder_.valid() && read_done_.valid() && wake_.valid(); }

  bool Arm() override { return Read(); }

  std::optional<FolderChanges> Next() override {
    const HANDLE waits[] = {wake_.get(), read_done_.get()};
    if (!reading_ || WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
      CancelRead();
      return std::nullopt;
    }
    reading_ = false;
    DWORD bytes = 0;
    FolderChanges changes;
    if (GetOverlappedResult(folder_.get(), &overlapped_, &bytes, FALSE)) {
      // No bytes: more changes came than the buffer holds.
      changes.lost = bytes == 0;
      changes.names = NamesIn(buffer_, bytes);
    } else if (GetLastError() == ERROR_NOTIFY_ENUM_DIR) {
      changes.lost = true;
    } else {
      return std::nullopt;  // the folder is gone or no longer readable
    }
    // The next read is asked for before the listener runs; changes that come meanwhile
    // wait for it in the system's buffer.
    Read();
    return changes;
  }

  void Wake() override { SetEvent(wake_.get()); }

 private:
  bool Read() {
    ResetEvent(read_done_.get());
    overlapped_ = OVERLAPPED{};
    overlapped_.hEvent = read_done_.get();
    reading_ = ReadDirectoryChangesW(folder_.get(), buffer_.data(), kBufferBytes, FALSE,
                                     kChangesOfInterest, nullptr, &overlapped_, nullptr) != 0;
    return reading_;
  }

  // The buffer may be freed only once the system is done with the read.
  void CancelRead() {
    if (reading_) {
      CancelIoEx(folder_.get(), &overlapped_);
      DWORD bytes = 0;
      GetOverlappedResult(folder_.get(), &overlapped_, &bytes, TRUE);
      reading_ = false;
    }
  }

  KernelHandle folder_;
  KernelHandle read_done_;
  KernelHandle wake_;
  std::vector<DWORD> buffer_;  // DWORD-aligned, as the records are
  OVERLAPPED overlapped_{};
  bool reading_ = false;
};

}  // namespace

std::unique_ptr<FolderWatchPlatform> OpenFolderWatch(const std::filesystem::path& folder) {
  auto watch = std::make_unique<WindowsFolderWatch>(folder);
  if (!watch->opened()) {
    return nullptr;
  }
  return watch;
}

}  // namespace tarnwick
