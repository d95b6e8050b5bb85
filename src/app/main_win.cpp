// Entry point of Tarnwick.exe: the program-wide objects, the main window, the message loop.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "app/main_window_win.h"
#include "app/program.h"
#include "app/single_instance_win.h"

namespace {

// The directory that holds the running program file.
std::filesystem::path RunningProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return std::filesystem::current_path();
    }
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

int RunMessageLoop(tarnwick::MainWindow& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslateMessage(message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // The program may run elevated from a folder its users can write to: a DLL put beside it
  // must never be loaded in place of the system's own.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const std::filesystem::path directory = RunningProgramDirectory();
  // A copy already running in this folder is brought to the front instead.
  tarnwick::ProgramFolderClaim claim(directory);
  if (!claim.held() && claim.BringHolderToFront()) {
    return 0;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  tarnwick::Program program(directory);
  tarnwick::MainWindow window(program);
  if (!window.Create(show)) {
    return 1;
  }
  claim.PublishWindow(window.hwnd());
  return RunMessageLoop(window);
}
