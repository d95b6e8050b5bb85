#include "connect/client_launch_win.h"

#include <windows.h>

#include <string>

#include "base/kernel_handle_win.h"
#include "connect/client_command.h"
#include "connect/profile_password_win.h"
#include "store/file_io.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr DWORD kReadyWaitMilliseconds = 1000;
constexpr DWORD kProfileReadPauseMilliseconds = 500;

std::wstring ClientProgram() {
  wchar_t directory[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return {};
  }
  return std::wstring(directory, length) + L"\\" + Widen(kClientFileName);
}

// Starts the client on the profile; false when it could not be started.
bool StartClient(const std::filesystem::path& profile, std::string_view force_login) {
  const std::wstring program = ClientProgram();
  if (program.empty()) {
    return false;
  }
  std::wstring command_line =
      Widen(ClientCommandLine(Narrow(program), PathToUtf8(profile), force_login));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  const KernelHandle process_handle(process.hProcess);
  const KernelHandle thread_handle(process.hThread);
  WaitForInputIdle(process.hProcess, kReadyWaitMilliseconds);
  return true;
}

}  // namespace

std::optional<std::string_view> ConnectToServer(const ConnectRequest& request) {
  const ConnectFields fields = ReadConnectFields(request.servers, request.index, request.data_key);
  const RdpServerFields server{fields.address, fields.port, fields.user,
                               ProtectProfilePassword(fields.password)};
  const std::filesystem::path profile =
      RdpProfilePath(request.program_directory, ProfileName(fields.remark, fields.address));
  if (!WriteRdpProfile(profile, BuildRdpProfile(server, request.options, request.screen))) {
    return kProfileNotWrittenMessage;
  }
  const bool started = StartClient(profile, request.options.force_login);
  if (started) {
    Sleep(kProfileReadPauseMilliseconds);
  }
  std::error_code ignored;
  std::filesystem::remove(profile, ignored);
  if (!started) {
    return kClientNotStartedMessage;
  }
  return std::nullopt;
}

}  // namespace tarnwick
