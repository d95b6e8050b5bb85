// Times how long a group file that another program writes takes to show in the main
// window: from the end of the outside write until the server list has been filled from
// it, for a small group and for a large one:
//   outside_change_timed_win DIR [RUNS]
// DIR must be empty; the servers are on the loopback, on ports where nothing answers.
// The medians and the slowest runs are printed, in milliseconds.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "store/account_document.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace {

using Clock = std::chrono::steady_clock;

// Writes the group "g" of count servers as another copy of the program would.
void WriteGroup(const std::filesystem::path& directory, std::size_t count) {
  tarnwick::AccountDocument documents(directory, std::string(tarnwick::kDefaultPassPhrase));
  for (std::size_t number = 0; number < count; ++number) {
    const std::string address =
        "127.0." + std::to_string(number / 250) + "." + std::to_string(number % 250 + 1);
    const std::string port = std::to_string(40000 + number % 20000);
    const tarnwick::RecordField fields[] = {{tarnwick::server_member::kAddress, address},
                                            {tarnwick::server_member::kPort, port},
                                            {tarnwick::server_member::kUser, "user"},
                                            {tarnwick::server_member::kRemark, "timed"}};
    tarnwick::AppendRecord(documents.servers(), fields);
  }
  documents.SaveServerGroupAs("g");
}

// Serves the window's messages until the list has rows rows, or 30 s have passed.
bool PumpUntilRows(tarnwick::MainWindow& window, std::size_t rows) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (window.server_list().RowCount() != rows) {
    if (Clock::now() > end) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_QUIT) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  return true;
}

struct Figures {
  double median = 0;
  double slowest = 0;
};

// Writes the group runs times, one server more or less each time, and times each.
Figures TimeOutsideWrites(tarnwick::MainWindow& window, const std::filesystem::path& directory,
                          std::size_t servers, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const std::size_t count = servers + static_cast<std::size_t>(run % 2);
    WriteGroup(directory, count);
    const auto written = Clock::now();
    if (!PumpUntilRows(window, count)) {
      return {};
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - written).count());
  }
  std::ranges::sort(times);
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: outside_change_timed_win DIR [RUNS]\n");
    return 2;
  }
  const std::filesystem::path directory(argv[1]);
  const int runs = argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 9;

  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  WriteGroup(directory, 1);
  tarnwick::Program program(directory);
  tarnwick::MainWindow window(program);
  if (!window.Create(SW_SHOWNOACTIVATE) || !PumpUntilRows(window, 1)) {
    return 1;
  }
  std::printf("outside write of the group on show until its list is filled, %d runs\n", runs);
  for (const std::size_t servers : {std::size_t{10}, std::size_t{2000}}) {
    const Figures figures = TimeOutsideWrites(window, directory, servers, runs);
    if (figures.median == 0) {
      std::printf("  %5zu servers: not shown within 30 s\n", servers);
      return 1;
    }
    std::printf("  %5zu servers: median %6.0f ms, slowest %6.0f ms\n", servers, figures.median,
                figures.slowest);
  }
  DestroyWindow(window.hwnd());
  return 0;
}
