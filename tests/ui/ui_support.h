// Support for the window tests: a program directory of its own, a running main window
// with a fixed "today", reading controls back, and driving modal windows from a helper
// thread while the test thread sits in their modal loop.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "base/fixed_clock.h"
#include "store/account_document.h"

namespace tarnwick::test {

// 2024-05-03 00:00 as an automation date.
inline constexpr double kToday = 45415.0;

// The program objects and the main window of one run in a directory.
class RunningProgram {
 public:
  // Runs before the main window is made, to put stand-ins into the program objects.
  using Prepare = std::function<void(Program&, MainWindow&)>;

  explicit RunningProgram(const std::filesystem::path& directory, double today = kToday,
                          const Prepare& prepare = {});
  ~RunningProgram();
  MainWindow& window() { return *window_; }
  Program& program() { return *program_; }
  HWND hwnd() const { return window_->hwnd(); }
  // Destroys the main window, running the shutdown sequence.
  void Close();

 private:
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MainWindow> window_;
};

// Writes a group file or the account file the way the program does. Each record is its
// fields in stored order.
void WriteGroup(const std::filesystem::path& directory, std::string_view group,
                const std::vector<std::vector<std::string>>& servers);
void WriteAccounts(const std::filesystem::path& directory,
                   const std::vector<std::vector<std::string>>& accounts);

void PumpMessages();
// Pumps messages the way the program's message loop does, keyboard handling included.
void PumpThroughMainWindow(MainWindow& window);
// Presses and releases a key in the control that has the focus, with Ctrl and Shift held
// as asked, and pumps it through the main window's keyboard handling.
enum KeyModifiers { kNoModifier = 0, kCtrl = 1, kShift = 2 };
void PressKey(MainWindow& window, UINT key, int modifiers = kNoModifier);
// Pumps messages until the condition holds or the time limit has passed.
bool PumpUntil(const std::function<bool()>& condition, int limit_ms = 10000);

std::string ListCell(HWND list, int row, int column);
int ListRows(HWND list);
std::string StatusBarText(MainWindow& window, int part);
std::string WindowText(HWND window);
// The colours the custom draw gives a cell: the answer to a sub-item pre-paint
// notification sent to the list's parent, as the list itself would send it.
struct PaintedColours {
  COLORREF text;
  COLORREF background;
};
PaintedColours PaintedCell(HWND list, int row, int column);

// Sends the command of a control as its click would.
void Click(HWND parent, int control_id);
void SelectComboItem(HWND parent, int control_id, int item);

// Waits on a helper thread for a dialog of this process titled title (a dialog box or a
// message box) and hands it to the action, also on the helper thread. The future gives
// the action's result; an empty text when no such window appeared in time.
std::future<std::string> WhenWindowAppears(std::wstring title,
                                           std::function<std::string(HWND)> action);

// Actions for WhenWindowAppears.
std::string ReadMessageBoxAndConfirm(HWND box);
std::string EnterTextAndConfirm(HWND box, std::wstring text);
std::string CancelDialog(HWND box);

}  // namespace tarnwick::test
