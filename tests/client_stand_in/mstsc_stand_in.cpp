// Stands in for the remote-desktop client in the window tests, which put it into the
// system directory as mstsc.exe. It copies the profile named by its first argument and
// then records its command line (UTF-16), both into the folder that the environment
// variable TARNWICK_CLIENT_RECORD names, and ends once it is ready for input. When
// TARNWICK_CLIENT_HOLD names an event, it becomes ready for input only once the event is
// set (or after a minute), as a client that takes long to start.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

bool WriteWholeFile(const std::wstring& file, const void* bytes, DWORD size) {
  const std::wstring temporary = file + L".part";
  HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok = WriteFile(handle, bytes, size, &written, nullptr) && written == size;
  CloseHandle(handle);
  return ok && MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"TARNWICK_CLIENT_RECORD", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return 1;
  }
  const std::wstring record(folder, length);
  const wchar_t* command_line = GetCommandLineW();
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(command_line, &count);
  if (arguments != nullptr && count >= 2) {
    CopyFileW(arguments[1], (record + L"\\profile.rdp").c_str(), FALSE);
  }
  LocalFree(arguments);
  const std::wstring line(command_line);
  WriteWholeFile(record + L"\\command-line.txt", line.data(),
                 static_cast<DWORD>(line.size() * sizeof(wchar_t)));
  // Each start is kept apart too, for the tests of several sessions at once: named by the
  // process and its start time, since a process number may be given again once its
  // process has ended.
  FILETIME created{};
  FILETIME unused[3] = {};
  GetProcessTimes(GetCurrentProcess(), &created, &unused[0], &unused[1], &unused[2]);
  const std::wstring start = std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(created.dwHighDateTime) + L"-" +
                             std::to_wstring(created.dwLowDateTime);
  WriteWholeFile(record + L"\\start-" + start + L".txt", line.data(),
                 static_cast<DWORD>(line.size() * sizeof(wchar_t)));
  wchar_t hold[MAX_PATH] = {};
  const DWORD hold_length = GetEnvironmentVariableW(L"TARNWICK_CLIENT_HOLD", hold, MAX_PATH);
  if (hold_length != 0 && hold_length < MAX_PATH) {
    if (HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, hold)) {
      WaitForSingleObject(event, 60000);
      CloseHandle(event);
    }
  }
  // Waiting for input with an empty queue is what ends the starter's wait for us.
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  return 0;
}
