// The real program, Tarnwick.exe, started twice: in one folder the second start brings the
// running copy's window to the front and ends with 0; in two folders both copies run.
// The programs start in the test's network namespace, with no servers to probe.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

// Starting a program under Wine takes seconds, and far more on a busy machine.
constexpr int kStartLimitMilliseconds = 120000;

// The main windows of a process, visible or not.
std::vector<HWND> MainWindowsOf(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM lparam) -> BOOL {
        auto* search = reinterpret_cast<Search*>(lparam);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t window_class[64] = {};
        GetClassNameW(window, window_class, 64);
        if (owner == search->process && std::wstring_view(window_class) == L"TarnwickMainWindow") {
          search->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A folder with a copy of the program in it.
std::filesystem::path ProgramFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(TARNWICK_PROGRAM_FILE), folder / L"Tarnwick.exe",
                             std::filesystem::copy_options::overwrite_existing);
  return folder;
}

// One start of the program from a folder; closed at the end of the test.
class StartedProgram {
 public:
  // folder may be any spelling of the folder the program lies in.
  explicit StartedProgram(const std::wstring& folder) {
    const std::wstring program = folder + L"\\Tarnwick.exe";
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, folder.c_str(), &startup, &process_) != FALSE;
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram() {
    if (!started_) {
      return;
    }
    for (HWND window : MainWindowsOf(process_.dwProcessId)) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }
  bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

  // The program's main window once it is shown; nullptr when none came.
  HWND WaitForMainWindow() const {
    HWND shown = nullptr;
    PumpUntil(
        [&] {
          for (HWND window : MainWindowsOf(id())) {
            if (IsWindowVisible(window)) {
              shown = window;
            }
          }
          return shown != nullptr || !running();
        },
        kStartLimitMilliseconds);
    return shown;
  }

  // The exit code once the program has ended; nullopt while it runs.
  std::optional<DWORD> WaitForExit() const {
    PumpUntil([&] { return !running(); }, kStartLimitMilliseconds);
    DWORD code = 0;
    if (running() || !GetExitCodeProcess(process_.hProcess, &code)) {
      return std::nullopt;
    }
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

std::wstring Upper(std::wstring text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

TEST(SingleStartTest, ASecondStartInTheFolderBringsTheRunningWindowForwardAndEnds) {
  ScratchDirectory scratch;
  const std::filesystem::path folder = ProgramFolder(scratch.path() / L"程序");
  StartedProgram first(folder.wstring());
  ASSERT_TRUE(first.started());
  const HWND window = first.WaitForMainWindow();
  ASSERT_NE(window, nullptr);

  // The running window minimised, and a window of this process in front.
  const HWND other = CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                     0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_MINIMIZE);
  SetForegroundWindow(other);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(window) && GetForegroundWindow() != window; }));

  // Started through another spelling of the same folder.
  StartedProgram second(Upper(folder.wstring()) + L"\\");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(
      PumpUntil([&] { return GetForegroundWindow() == window && !IsIconic(window); }, 30000))
      << "the running window is restored and in front";
  EXPECT_TRUE(first.running());
  EXPECT_EQ(MainWindowsOf(first.id()), std::vector<HWND>{window});
  EXPECT_TRUE(MainWindowsOf(second.id()).empty());
  DestroyWindow(other);
}

TEST(SingleStartTest, CopiesInTwoFoldersRunSideBySide) {
  ScratchDirectory scratch;
  StartedProgram first(ProgramFolder(scratch.path() / L"一").wstring());
  ASSERT_NE(first.WaitForMainWindow(), nullptr);
  StartedProgram second(ProgramFolder(scratch.path() / L"二").wstring());
  ASSERT_NE(second.WaitForMainWindow(), nullptr);
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(second.running());
  EXPECT_EQ(MainWindowsOf(first.id()).size(), 1u);
  EXPECT_EQ(MainWindowsOf(second.id()).size(), 1u);
}

}  // namespace
}  // namespace tarnwick::test
