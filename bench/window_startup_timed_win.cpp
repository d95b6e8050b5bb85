// Times the start-up of the main window in a program directory, from the making of the
// program's objects until the window has been created, both lists are filled and the
// first paint is done, against the same start in a directory without registers:
//   window_startup_timed_win EMPTY_DIR FULL_DIR [RUNS]
// The two starts alternate in one process after one start of each to warm up; the
// medians are printed, in milliseconds.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"

namespace {

using Clock = std::chrono::steady_clock;

void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

struct Start {
  double milliseconds = 0;
  std::size_t servers = 0;
  std::size_t accounts = 0;
};

// One start and close of the program in the directory.
Start TimeOneStart(const std::filesystem::path& directory) {
  const auto begin = Clock::now();
  tarnwick::Program program(directory);
  tarnwick::MainWindow window(program);
  if (!window.Create(SW_SHOWNOACTIVATE)) {
    return {};
  }
  DispatchWaitingMessages();
  const Start start{std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                    window.server_list().RowCount(), window.account_list().RowCount()};
  DestroyWindow(window.hwnd());
  DispatchWaitingMessages();
  return start;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_startup_timed_win EMPTY_DIR FULL_DIR [RUNS]\n");
    return 2;
  }
  const std::filesystem::path empty_directory(argv[1]);
  const std::filesystem::path full_directory(argv[2]);
  const int runs = argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 7;

  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  TimeOneStart(empty_directory);
  const Start warm = TimeOneStart(full_directory);
  std::vector<double> empty_times;
  std::vector<double> full_times;
  for (int run = 0; run < runs; ++run) {
    empty_times.push_back(TimeOneStart(empty_directory).milliseconds);
    full_times.push_back(TimeOneStart(full_directory).milliseconds);
  }
  const double empty_ms = Median(empty_times);
  const double full_ms = Median(full_times);
  std::printf("start-up to both lists filled, median of %d runs\n", runs);
  std::printf("  %zu servers + %zu accounts: %8.1f ms\n", warm.servers, warm.accounts, full_ms);
  std::printf("  no registers:              %8.1f ms\n", empty_ms);
  std::printf("  difference:                %8.1f ms\n", full_ms - empty_ms);
  return warm.servers == 0 && warm.accounts == 0 ? 1 : 0;
}
