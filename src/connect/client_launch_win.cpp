/*
 * Writes a server's connection profile, starts the system's client on it and hands the wait for
 * the client to a thread of its own for each launch. Each Launch in launches_ keeps the process
 * handle and the profile file until that thread marks it done, and the next Connect forgets the
 * finished ones.
 */
#include "connect/client_launch_win.h"

#include <windows.h>

#include <string>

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
  // GetSystemDirectoryW gives 0 on failure and the size it needs when the buffer is too small, so
  // both cases yield no program.
  if (length == 0 || length >= MAX_PATH) {
    return {};
  }
  return std::wstring(directory, length) + L"\\" + Widen(kClientFileName);
}

// Starts the client on the profile: its process, or an empty handle when it could not be
// started.
KernelHandle StartClient(const std::filesystem::path& profile, std::string_view force_login) {
  const std::wstring program = ClientProgram();
  if (program.empty()) {
    return KernelHandle();
  }
  std::wstring command_line =
      Widen(ClientCommandLine(Narrow(program), PathToUtf8(profile), force_login));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // The program path is passed separately, so the command line's first argument is not used to
  // search for it; CreateProcessW may write into the line, which is why it is a mutable string.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return KernelHandle();
  }
  const KernelHandle thread_handle(process.hThread);
  return KernelHandle(process.hProcess);
}

// Gives the client time to read its profile.
void WaitForTheClient(HANDLE process) {
  WaitForInputIdle(process, kReadyWaitMilliseconds);
  Sleep(kProfileReadPauseMilliseconds);
}

}  // namespace

std::optional<std::string_view> ClientLaunches::Connect(const ConnectRequest& request) {
  ForgetDone();
  const ConnectFields fields = ReadConnectFields(request.servers, request.index, request.data_key);
  const RdpServerFields server{fields.address, fields.port, fields.user,
                               ProtectProfilePassword(fields.password)};
  std::optional<MadeProfileFile> profile =
      MadeProfileFile::Make(request.program_directory, ProfileName(fields.remark, fields.address),
                            BuildRdpProfile(server, request.options, request.screen));
  if (!profile) {
    return kProfileNotWrittenMessage;
  }
  KernelHandle process = StartClient(profile->file(), request.options.force_login);
  // Returning here drops profile, whose destructor deletes the file just written.
  if (!process.valid()) {
    return kClientNotStartedMessage;
  }
  // std::list keeps each Launch at a fixed address, so the reference captured below stays valid
  // while other launches are added or forgotten.
  Launch& launch = launches_.emplace_back(std::move(process), std::move(*profile));
  const bool waiting = launch.wait.Start(
      [&launch] {
        WaitForTheClient(launch.process.get());
        launch.profile.reset();
        launch.done = true;
      },
      0);
  // Without a thread the wait runs here, and pop_back then removes the launch, deleting its
  // profile.
  if (!waiting) {
    WaitForTheClient(launch.process.get());
    launches_.pop_back();
  }
  return std::nullopt;
}

void ClientLaunches::ForgetDone() {
  launches_.remove_if([](const Launch& launch) { return launch.done.load(); });
}

}  // namespace tarnwick
