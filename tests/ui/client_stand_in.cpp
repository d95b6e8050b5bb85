/*
 * Puts a recording program in place of the system directory's mstsc.exe for one test. The
 * constructor copies mstsc_stand_in.exe from beside the test program over that file and names a
 * record directory in TARNWICK_CLIENT_RECORD, and the destructor undoes both. The readers poll
 * that directory for the files the started program writes. A named mutex, taken in the constructor
 * and released last in the destructor, lets one instance at a time, across processes of the
 * session, hold the system file.
 */
#include "ui/client_stand_in.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "store/file_io.h"

namespace tarnwick::test {
namespace {

std::filesystem::path ThisProgramDirectory() {
  wchar_t path[MAX_PATH] = {};
  // The running executable's path; its folder holds mstsc_stand_in.exe.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

std::filesystem::path SystemDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetSystemDirectoryW(path, MAX_PATH);
  return path;
}

}  // namespace

ClientStandIn::ClientStandIn(const std::filesystem::path& record_directory)
    : record_directory_(record_directory), client_(SystemDirectory() / L"mstsc.exe") {
  turn_ = CreateMutexW(nullptr, FALSE, L"Local\\TarnwickClientStandIn");
  // Waits up to 120 seconds for other instances to release the mutex.
  WaitForSingleObject(turn_, 120000);
  std::filesystem::create_directories(record_directory_);
  SetEnvironmentVariableW(L"TARNWICK_CLIENT_RECORD", record_directory_.c_str());
  // FALSE lets the copy overwrite an existing mstsc.exe; installed_ records whether it worked.
  installed_ = CopyFileW((ThisProgramDirectory() / L"mstsc_stand_in.exe").c_str(), client_.c_str(),
                         FALSE) != FALSE;
}

ClientStandIn::~ClientStandIn() {
  // Held programs are released before the file is removed, because Uninstall waits for them to
  // end.
  Release();
  Uninstall();
  SetEnvironmentVariableW(L"TARNWICK_CLIENT_RECORD", nullptr);
  ReleaseMutex(turn_);
  CloseHandle(turn_);
}

void ClientStandIn::HoldBeforeReady() {
  const std::wstring name = L"Local\\TarnwickClientHold" + std::to_wstring(GetCurrentProcessId());
  // Manual-reset and unsignalled, and named per process so parallel test processes do not share
  // it; its name reaches the program through TARNWICK_CLIENT_HOLD.
  hold_ = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  SetEnvironmentVariableW(L"TARNWICK_CLIENT_HOLD", name.c_str());
}

void ClientStandIn::Release() {
  if (hold_ != nullptr) {
    SetEnvironmentVariableW(L"TARNWICK_CLIENT_HOLD", nullptr);
    SetEvent(hold_);
    CloseHandle(hold_);
    hold_ = nullptr;
  }
}

void ClientStandIn::Uninstall() {
  // A client still running holds its program file; the next test copies over it, so wait
  // until the last one has ended.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Stops once the file is deleted, once it is already gone, or after 30 seconds.
  while (!DeleteFileW(client_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  installed_ = false;
}

std::optional<std::wstring> ClientStandIn::CommandLine() const {
  const auto file = record_directory_ / L"command-line.txt";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits up to 10 seconds for the file to appear.
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    return std::nullopt;
  }
  // The bytes are taken as wide characters, two bytes each on Windows, so 10 bytes give 5
  // characters and an odd last byte is dropped.
  std::wstring line(bytes->size() / sizeof(wchar_t), L'\0');
  std::memcpy(line.data(), bytes->data(), line.size() * sizeof(wchar_t));
  return line;
}

std::vector<std::wstring> ClientStandIn::CommandLines(std::size_t count) const {
  const auto starts = [this] {
    std::vector<std::wstring> lines;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(record_directory_, error)) {
      // Not the ".part" file a start is written through.
      const std::wstring name = entry.path().filename().wstring();
      if (name.starts_with(L"start-") && name.ends_with(L".txt")) {
        const std::optional<std::string> bytes = ReadWholeFile(entry.path());
        // A file that cannot be read still adds an empty line, so it counts toward count.
        std::wstring line(bytes ? bytes->size() / sizeof(wchar_t) : 0, L'\0');
        if (bytes) {
          std::memcpy(line.data(), bytes->data(), line.size() * sizeof(wchar_t));
        }
        lines.push_back(std::move(line));
      }
    }
    return lines;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::wstring> lines = starts();
  // Re-reads the directory every 20 ms until count start files exist or 10 seconds pass, then
  // returns whatever it found.
  while (lines.size() < count && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lines = starts();
  }
  return lines;
}

std::optional<std::string> ClientStandIn::Profile() const {
  return ReadWholeFile(record_directory_ / L"profile.rdp");
}

}  // namespace tarnwick::test
