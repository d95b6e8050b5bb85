#include "app/single_instance_win.h"

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "base/fnv1a.h"
#include "base/kernel_handle_win.h"

namespace tarnwick {
namespace {

// How often a later start looks for the holder's window, and how long it waits for it.
constexpr DWORD kPollMilliseconds = 50;
constexpr ULONGLONG kWindowWaitMilliseconds = 60000;
constexpr wchar_t kNoWindowText[] =
    L"Tarnwick 已在此目录中运行，但它的窗口没有出现。请稍候再试，或先关闭正在运行的 Tarnwick。";

// The path the system resolves the folder to: links followed, short names made long.
std::wstring FinalPath(const std::filesystem::path& folder) {
  const KernelHandle handle(CreateFileW(
      folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle.valid()) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle.get(), path.data(),
                                             static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (length >= path.size()) {
      path.resize(length);
      length = GetFinalPathNameByHandleW(handle.get(), path.data(), static_cast<DWORD>(path.size()),
                                         FILE_NAME_NORMALIZED);
    }
    if (length > 0 && length < path.size()) {
      path.resize(length);
      return path;
    }
  }
  // The folder cannot be opened: its full path as written.
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length =
        GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  full.resize(length < full.size() ? length : 0);
  return full.empty() ? folder.wstring() : full;
}

// Without the "\\?\" prefix and a final separator, in capitals as the file system
// compares names.
std::wstring Canonical(std::wstring path) {
  constexpr std::wstring_view kUncPrefix = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  if (path.starts_with(kUncPrefix)) {
    path.replace(0, kUncPrefix.size(), L"\\\\");
  } else if (path.starts_with(kLongPrefix)) {
    path.erase(0, kLongPrefix.size());
  }
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) {
    path.pop_back();
  }
  std::wstring upper(path.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.data(),
                                   static_cast<int>(path.size()), upper.data(),
                                   static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return length == static_cast<int>(path.size()) ? upper : path;
}

void BringToFront(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Lets the holder bring its own windows forward while it answers.
  AllowSetForegroundWindow(process);
  if (IsIconic(window)) {
    ShowWindowAsync(window, SW_RESTORE);
  }
  // A modal window of the holder comes forward in its place.
  HWND target = GetLastActivePopup(window);
  if (target == nullptr || !IsWindowVisible(target)) {
    target = window;
  }
  SetForegroundWindow(target);
}

}  // namespace

std::wstring ProgramFolderObjectName(const std::filesystem::path& folder) {
  const std::wstring canonical = Canonical(FinalPath(folder));
  const std::uint64_t digest = Fnv1a64Of(std::string_view(
      reinterpret_cast<const char*>(canonical.data()), canonical.size() * sizeof(wchar_t)));
  wchar_t hex[17] = {};
  std::swprintf(hex, std::size(hex), L"%016llX", static_cast<unsigned long long>(digest));
  return std::wstring(L"Local\\Tarnwick-") + hex;
}

// Without a mutex (the name is taken by another kind of object, say) this copy runs as
// if it were alone: refusing to start would be worse.
ProgramFolderClaim::ProgramFolderClaim(const std::filesystem::path& folder)
    : name_(ProgramFolderObjectName(folder)) {
  SetLastError(ERROR_SUCCESS);
  mutex_ = CreateMutexW(nullptr, TRUE, name_.c_str());
  held_ = mutex_ == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
  OpenMapping();
}

ProgramFolderClaim::~ProgramFolderClaim() {
  if (published_ != nullptr) {
    UnmapViewOfFile(const_cast<LONG64*>(published_));
  }
  if (mapping_ != nullptr) {
    CloseHandle(mapping_);
  }
  if (mutex_ != nullptr) {
    if (held_) {
      ReleaseMutex(mutex_);
    }
    CloseHandle(mutex_);
  }
}

// Holder and later starts open the same mapping, whoever comes first creating it.
bool ProgramFolderClaim::OpenMapping() {
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG64),
                                (name_ + L"-window").c_str());
  if (mapping_ == nullptr) {
    return false;
  }
  published_ = static_cast<volatile LONG64*>(
      MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(LONG64)));
  return published_ != nullptr;
}

void ProgramFolderClaim::PublishWindow(HWND window) {
  if (held_ && published_ != nullptr) {
    InterlockedExchange64(published_, static_cast<LONG64>(reinterpret_cast<INT_PTR>(window)));
  }
}

bool ProgramFolderClaim::BringHolderToFront() {
  if (held_ || mutex_ == nullptr) {
    return false;
  }
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const DWORD wait = WaitForSingleObject(mutex_, kPollMilliseconds);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
      // The holder ended: this copy holds the folder, and no window is published yet.
      held_ = true;
      PublishWindow(nullptr);
      return false;
    }
    if (wait == WAIT_FAILED) {
      Sleep(kPollMilliseconds);
    }
    if (published_ != nullptr) {
      const auto window = reinterpret_cast<HWND>(
          static_cast<INT_PTR>(InterlockedCompareExchange64(published_, 0, 0)));
      if (window != nullptr && IsWindow(window)) {
        BringToFront(window);
        return true;
      }
    }
    if (GetTickCount64() - start > kWindowWaitMilliseconds) {
      MessageBoxW(nullptr, kNoWindowText, L"Tarnwick", MB_OK | MB_ICONINFORMATION);
      return true;
    }
  }
}

}  // namespace tarnwick
