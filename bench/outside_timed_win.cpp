// Times the running Tarnwick.exe from another process, as a user meets it: from the input
// (a command, a key, a click, an answer, a file written) until the window has painted the
// result. Once the result holds (a row count, a balloon, a sort arrow), this process calls
// RedrawWindow with RDW_UPDATENOW on the program's windows on show, which comes back once
// the paints they were owed are done, and then waits for the window thread to answer a
// message, which it does once a paint it had begun by itself is done (see
// WaitUntilPainted). Each figure prints its min, median and max.
//   outside_timed_win startup EMPTY_DIR FULL_DIR [RUNS]
//   outside_timed_win changes DIR [RUNS]
//   outside_timed_win moves DIR [RUNS]
//   outside_timed_win sorts DIR [RUNS]
//   outside_timed_win search DIR [RUNS]
//   outside_timed_win selected DIR [RUNS]
//   outside_timed_win import DIR [RUNS]
//   outside_timed_win outside DIR [RUNS]
// Each directory holds a Tarnwick.exe and the data it shows (search, selected and outside
// write their own).
//
// startup: from just before CreateProcessW until the main window is visible, its two lists
// hold their rows, the status bar shows both counts (polled about every millisecond from
// here) and the window has painted. One start of each directory warms up, then RUNS
// starts of each alternate; every start is printed, then the medians, their difference
// and the median of the runs' differences. The counts the lists must reach are those the
// full warm-up start showed.
//
// changes: with the program running in DIR (a group of at least 1,000 servers), an add
// (IDOK of the server editor, which stays open for the next add), a move (Down on the
// server list, the key going through the list's key handling) and a delete (the menu
// command on a selected row), each until painted. RUNS of each (RUNS adds, then RUNS times
// a move and a delete), 150 ms apart.
//
// moves: as the move of changes, in DIR's first group of a few hundred servers, RUNS moves
// down the middle of the list.
//
// sorts: with the program running in DIR (a first group of 1,000 servers or more), a click
// on the header of the time, latency and address columns (the press and release sent to
// the header) until painted. RUNS clicks of each column.
//
// search: DIR gets 50 groups of 1,000 servers; RUNS times the program is started there and,
// once it shows its lists and has settled, "查找..." is given a text found nowhere: from
// the Enter in its box until the balloon "未找到" and the window have painted, the first
// search and the one after it.
//
// selected: DIR gets a group of 2,000 servers; with the program running there, 500 rows in
// the middle are selected and deleted with the menu command: from the command (or from the
// answer "是" when the program asks first) until the list holds 1,500 rows and has
// painted. RUNS times, the group written anew from here between them.
//
// import: with the program running in DIR (a first group of 1,000 servers or more), a
// paste until the import window has painted its preview holding every pasted server: from
// Ctrl+V (pressed and released through SendInput, the text put on the clipboard by this
// process before) until the preview holds them, polled about every millisecond, and
// RedrawWindow with RDW_UPDATENOW on it has come back. Ctrl+V with 2,000 servers on the
// server list (the import window opens with them), then Ctrl+V with 10,000 servers in the
// box of the open import window; and, for that paste, until the box holds the whole text
// too. RUNS times each, the window opened anew each time.
//
// outside: with the program running in DIR on the group "g", this process writes g.分组
// as another copy of the program would, with one server more or less each time, and
// times from the end of the write until the server list holds the new number of rows and
// has painted. RUNS writes of a group of 10 and of 2,000 servers, 150 ms apart.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "base/local_clock.h"
#include "scale_registers.h"
#include "servers/server_resources.h"
#include "store/account_document.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace {

constexpr wchar_t kMainWindowClass[] = L"TarnwickMainWindow";
constexpr wchar_t kAddEditorTitle[] = L"添加";
// The status bar parts of the two counts, and the lengths of their texts before a register
// is shown; the counts are longer.
constexpr int kServerPart = 1;
constexpr int kAccountPart = 2;
constexpr std::size_t kServerPartBefore = std::size(L"服务器数量") - 1;
constexpr std::size_t kAccountPartBefore = std::size(L"账号数量") - 1;
constexpr DWORD kStartLimitMs = 60'000;
constexpr DWORD kAnswerLimitMs = 30'000;
// Between two timed changes the program paints and settles, as between two key presses.
constexpr DWORD kPauseMs = 150;
// Between the lists shown and the first search, as a user takes a few seconds to look.
constexpr DWORD kSearchSettleMs = 3000;

double NowMs() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  return 1000.0 * static_cast<double>(value.QuadPart) / frequency;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "outside_timed_win: %s\n", what);
  std::exit(1);
}

// A message to a window of the program, answered within the limit; nullopt otherwise.
std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kAnswerLimitMs, &result) ==
      0) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

struct WindowQuery {
  DWORD process = 0;
  const wchar_t* window_class = nullptr;
  const wchar_t* title = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& query = *reinterpret_cast<WindowQuery*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != query.process) {
    return TRUE;
  }
  wchar_t text[64] = {};
  if (query.window_class != nullptr && (GetClassNameW(window, text, std::size(text)) == 0 ||
                                        std::wcscmp(text, query.window_class) != 0)) {
    return TRUE;
  }
  if (query.title != nullptr &&
      (GetWindowTextW(window, text, std::size(text)) == 0 || std::wcscmp(text, query.title) != 0)) {
    return TRUE;
  }
  query.found = window;
  return FALSE;
}

HWND FindProcessWindow(DWORD process, const wchar_t* window_class, const wchar_t* title) {
  WindowQuery query{process, window_class, title, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

struct ProcessWindows {
  DWORD process = 0;
  std::vector<HWND> shown;
};

BOOL CALLBACK CollectShownWindow(HWND window, LPARAM parameter) {
  auto& windows = *reinterpret_cast<ProcessWindows*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == windows.process && IsWindowVisible(window) != FALSE) {
    windows.shown.push_back(window);
  }
  return TRUE;
}

// The top-level windows of the process on show: the main window, a dialog, a balloon.
std::vector<HWND> ShownWindows(DWORD process) {
  ProcessWindows windows{process, {}};
  EnumWindows(CollectShownWindow, reinterpret_cast<LPARAM>(&windows));
  return windows.shown;
}

// Until every window of the program on show has painted what it was owed: RedrawWindow
// with RDW_UPDATENOW sends each window and child the paint it still needs and comes back
// once it is done; a paint the program had already begun by itself is done before its
// window thread answers the message after.
void WaitUntilPainted(DWORD process, HWND main) {
  for (const HWND window : ShownWindows(process)) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  if (!Ask(main, WM_NULL)) {
    Fail("Tarnwick.exe did not answer");
  }
}

// The text of a window of the program, asked of it.
std::wstring RemoteWindowText(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                          SMTO_NORMAL, kAnswerLimitMs, &length) == 0) {
    return {};
  }
  return std::wstring(text, std::min<std::size_t>(length, std::size(text) - 1));
}

// Polls about every millisecond until the window has gone.
void WaitUntilClosed(HWND window) {
  for (const double start = NowMs(); IsWindow(window) != FALSE;) {
    if (NowMs() - start > kAnswerLimitMs) {
      Fail("a window of Tarnwick.exe did not close");
    }
    Sleep(1);
  }
}

// A started program, closed and waited for at the end.
class RunningProgram {
 public:
  explicit RunningProgram(const std::wstring& directory) {
    std::wstring file = directory + L"\\Tarnwick.exe";
    std::wstring command = L"\"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ms_ = NowMs();
    if (CreateProcessW(file.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       directory.c_str(), &startup, &process_) == 0) {
      Fail("cannot start Tarnwick.exe");
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram() {
    if (main_ != nullptr) {
      PostMessageW(main_, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 20'000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  DWORD id() const { return process_.dwProcessId; }
  HANDLE handle() const { return process_.hProcess; }
  HWND main() const { return main_; }
  HWND servers() const { return GetDlgItem(main_, IDC_SERVER_LIST); }
  HWND accounts() const { return GetDlgItem(main_, IDC_ACCOUNT_LIST); }
  HWND status() const { return GetDlgItem(main_, IDC_STATUS_BAR); }

  // Polls until both lists hold their rows (at least the counts given) and the status bar
  // shows both counts; the time since the start then, or nullopt after the limit.
  std::optional<double> WaitUntilShown(std::size_t servers, std::size_t accounts) {
    while (NowMs() - started_ms_ < kStartLimitMs) {
      if (main_ == nullptr) {
        main_ = FindProcessWindow(id(), kMainWindowClass, nullptr);
      }
      if (main_ != nullptr && Shown(servers, accounts)) {
        ::WaitUntilPainted(id(), main_);
        return NowMs() - started_ms_;
      }
      if (WaitForSingleObject(process_.hProcess, 1) == WAIT_OBJECT_0) {
        Fail("Tarnwick.exe ended during its start");
      }
    }
    return std::nullopt;
  }

  std::size_t Rows(HWND list) const {
    return static_cast<std::size_t>(Ask(list, LVM_GETITEMCOUNT).value_or(0));
  }
  std::size_t PartLength(int part) const {
    return LOWORD(Ask(status(), SB_GETTEXTLENGTHW, part).value_or(0));
  }
  void WaitUntilPainted() const { ::WaitUntilPainted(id(), main_); }
  // Polls about every millisecond until the server list holds count rows.
  void WaitForServerRows(std::size_t count) const {
    for (const double start = NowMs(); Rows(servers()) != count;) {
      if (NowMs() - start > kAnswerLimitMs) {
        Fail("the server list did not reach its number of rows");
      }
      Sleep(1);
    }
  }

 private:
  bool Shown(std::size_t servers, std::size_t accounts) const {
    return IsWindowVisible(main_) != FALSE && Rows(this->servers()) >= servers &&
           Rows(this->accounts()) >= accounts && PartLength(kAccountPart) > kAccountPartBefore &&
           (servers == 0 || PartLength(kServerPart) > kServerPartBefore);
  }

  PROCESS_INFORMATION process_{};
  double started_ms_ = 0;
  HWND main_ = nullptr;
};

// A block of the program's memory for the list messages that take a pointer.
class RemoteBlock {
 public:
  RemoteBlock(HANDLE process, std::size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    if (address_ == nullptr) {
      Fail("cannot allocate memory in Tarnwick.exe");
    }
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;
  ~RemoteBlock() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }

  void* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
  void Write(std::size_t offset, const void* bytes, std::size_t size) const {
    if (WriteProcessMemory(process_, at(offset), bytes, size, nullptr) == 0) {
      Fail("cannot write to Tarnwick.exe");
    }
  }
  void Read(std::size_t offset, void* bytes, std::size_t size) const {
    if (ReadProcessMemory(process_, at(offset), bytes, size, nullptr) == 0) {
      Fail("cannot read from Tarnwick.exe");
    }
  }

 private:
  HANDLE process_;
  void* address_;
};

// The server list of a running program, driven from here.
class RemoteList {
 public:
  explicit RemoteList(const RunningProgram& program)
      : program_(program), list_(program.servers()), block_(program.handle(), 4096) {}

  std::size_t Rows() const { return program_.Rows(list_); }
  int Selected() const {
    return static_cast<int>(
        Ask(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED).value_or(-1));
  }

  // Selects and focuses the row alone.
  void Select(int row) const {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    block_.Write(0, &item, sizeof(item));
    Ask(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(block_.at(0)));
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    block_.Write(0, &item, sizeof(item));
    Ask(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block_.at(0)));
    Ask(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    if (Selected() != row) {
      Fail("a row of the server list cannot be selected");
    }
  }

  // Selects count rows from first on, and no other.
  void SelectRows(int first, int count) const {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    block_.Write(0, &item, sizeof(item));
    Ask(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(block_.at(0)));
    item.state = LVIS_SELECTED;
    block_.Write(0, &item, sizeof(item));
    for (int row = first; row < first + count; ++row) {
      Ask(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
          reinterpret_cast<LPARAM>(block_.at(0)));
    }
    if (Ask(list_, LVM_GETSELECTEDCOUNT).value_or(0) != count) {
      Fail("the rows of the server list cannot be selected");
    }
  }

  std::wstring CellText(int row, int column) const {
    constexpr std::size_t kTextOffset = 512;
    constexpr int kTextChars = 1024;
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = static_cast<wchar_t*>(block_.at(kTextOffset));
    item.cchTextMax = kTextChars;
    block_.Write(0, &item, sizeof(item));
    const auto length = Ask(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(block_.at(0)))
                            .value_or(0);
    std::wstring text(static_cast<std::size_t>(std::clamp<LRESULT>(length, 0, kTextChars - 1)),
                      L'\0');
    block_.Read(kTextOffset, text.data(), text.size() * sizeof(wchar_t));
    return text;
  }

  HWND hwnd() const { return list_; }

 private:
  const RunningProgram& program_;
  HWND list_;
  RemoteBlock block_;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// The time from a synchronous message until the program has painted what it did.
double TimeSendUntilPainted(const RunningProgram& program, HWND window, UINT message, WPARAM wparam,
                            LPARAM lparam) {
  const double start = NowMs();
  if (!Ask(window, message, wparam, lparam)) {
    Fail("Tarnwick.exe did not answer");
  }
  program.WaitUntilPainted();
  return NowMs() - start;
}

// Lets the program paint and settle, then makes sure its window thread has served
// everything before.
void Settle(HWND main) {
  Sleep(kPauseMs);
  Ask(main, WM_NULL);
}

int TimeStartups(const std::wstring& empty, const std::wstring& full, int runs) {
  std::size_t servers = 0;
  std::size_t accounts = 0;
  auto start_once = [&](const std::wstring& directory, bool full_start) {
    RunningProgram program(directory);
    const std::optional<double> ms =
        full_start ? program.WaitUntilShown(servers, accounts) : program.WaitUntilShown(0, 0);
    if (!ms) {
      Fail("the lists were not shown within 60 s");
    }
    if (full_start && servers == 0) {
      // The warm-up start: its lists had a moment to fill; their counts are the target.
      Settle(program.main());
      servers = program.Rows(program.servers());
      accounts = program.Rows(program.accounts());
    }
    return *ms;
  };
  start_once(empty, false);
  start_once(full, true);
  if (servers == 0 || accounts == 0) {
    Fail("the full directory shows no servers or no accounts");
  }
  std::vector<double> empty_ms;
  std::vector<double> full_ms;
  std::printf("start-up to both lists shown, timed from outside (%zu servers + %zu accounts)\n",
              servers, accounts);
  for (int run = 0; run < runs; ++run) {
    full_ms.push_back(start_once(full, true));
    empty_ms.push_back(start_once(empty, false));
    std::printf("  run %2d: full %7.1f ms, empty %7.1f ms, difference %+7.1f ms\n", run + 1,
                full_ms.back(), empty_ms.back(), full_ms.back() - empty_ms.back());
    std::fflush(stdout);
  }
  std::vector<double> differences;
  for (std::size_t run = 0; run < full_ms.size(); ++run) {
    differences.push_back(full_ms[run] - empty_ms[run]);
  }
  const double full_median = Median(full_ms);
  const double empty_median = Median(empty_ms);
  std::printf(
      "startup full_ms=%.1f empty_ms=%.1f difference_ms=%.1f run_difference_ms=%.1f runs=%d\n",
      full_median, empty_median, full_median - empty_median, Median(differences), runs);
  return 0;
}

void PrintSpread(const char* name, std::vector<double> values) {
  std::ranges::sort(values);
  std::printf("%s min_ms=%.1f median_ms=%.1f max_ms=%.1f runs=%zu\n", name, values.front(),
              values[values.size() / 2], values.back(), values.size());
}

HWND OpenAddEditor(const RunningProgram& program) {
  PostMessageW(program.main(), WM_COMMAND, MAKEWPARAM(IDM_ADD_SERVER, 0), 0);
  const double start = NowMs();
  while (NowMs() - start < kAnswerLimitMs) {
    if (HWND editor = FindProcessWindow(program.id(), L"#32770", kAddEditorTitle)) {
      return editor;
    }
    Sleep(1);
  }
  Fail("the server editor did not open");
}

void FillAddEditor(HWND editor, int run) {
  const std::wstring remark = L"从外部添加 " + std::to_wstring(run);
  const std::pair<int, const wchar_t*> boxes[] = {
      {IDC_SERVER_ADDRESS, L"127.0.0.1"},  {IDC_SERVER_PORT, L"3389"},
      {IDC_SERVER_USER, L"Administrator"}, {IDC_SERVER_PASSWORD, L"口令123"},
      {IDC_SERVER_REMARK, remark.c_str()}, {IDC_SERVER_FEE, L"100"}};
  for (const auto& [id, text] : boxes) {
    if (!Ask(GetDlgItem(editor, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) {
      Fail("a box of the server editor cannot be filled");
    }
  }
}

std::vector<double> TimeAdds(const RunningProgram& program, const RemoteList& list, int runs) {
  const HWND editor = OpenAddEditor(program);
  Settle(program.main());
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    FillAddEditor(editor, run);
    const std::size_t before = list.Rows();
    times.push_back(TimeSendUntilPainted(program, editor, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                         reinterpret_cast<LPARAM>(GetDlgItem(editor, IDOK))));
    if (list.Rows() != before + 1) {
      Fail("an add did not add a row");
    }
    Settle(program.main());
  }
  Ask(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return times;
}

// Down on the selected row, pressed and released as the message loop hands it to the list,
// until the program has moved the server, saved its group and painted.
double TimeMoveDown(const RunningProgram& program, const RemoteList& list, int row) {
  list.Select(row);
  const std::wstring moved = list.CellText(row, 0) + L"|" + list.CellText(row, 5);
  const double start = NowMs();
  Ask(list.hwnd(), WM_KEYDOWN, VK_DOWN, 0x01500001);
  Ask(list.hwnd(), WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC1500001));
  program.WaitUntilPainted();
  const double ms = NowMs() - start;
  if (list.Selected() != row + 1 ||
      list.CellText(row + 1, 0) + L"|" + list.CellText(row + 1, 5) != moved) {
    Fail("Down did not move the selected server");
  }
  return ms;
}

// Moves in the directory's first group (300 servers as a user has them), one row after
// the other down the middle of the list.
int TimeMoves(const std::wstring& directory, int runs) {
  RunningProgram program(directory);
  if (!program.WaitUntilShown(runs + 2, 0)) {
    Fail("the directory's first group is too small for the runs");
  }
  Sleep(2000);
  const RemoteList list(program);
  std::printf("moves in a group of %zu servers, timed from outside\n", list.Rows());
  std::vector<double> moves;
  const int first = static_cast<int>(list.Rows() / 2) - runs / 2;
  for (int run = 0; run < runs; ++run) {
    moves.push_back(TimeMoveDown(program, list, std::max(0, first) + run));
    Settle(program.main());
  }
  PrintSpread("move_small", moves);
  return 0;
}

// The format flags of a column header, the sort arrow among them.
int HeaderFormat(const RunningProgram& program, HWND header, int column) {
  RemoteBlock block(program.handle(), sizeof(HDITEMW));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  block.Write(0, &item, sizeof(item));
  Ask(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(block.at(0)));
  block.Read(0, &item, sizeof(item));
  return item.fmt;
}

// A click on a column header of the server list, until the list has painted the rows in
// their new order: the button's press and release sent to the header, then the paint
// waited for. Three clicks go round ascending, descending and the stored order.
int TimeSorts(const std::wstring& directory, int runs) {
  RunningProgram program(directory);
  if (!program.WaitUntilShown(1000, 0)) {
    Fail("the directory's first group has fewer than 1,000 servers");
  }
  Sleep(2000);
  const RemoteList list(program);
  const HWND header = reinterpret_cast<HWND>(Ask(list.hwnd(), LVM_GETHEADER).value_or(0));
  std::printf("sorts of a group of %zu servers, timed from outside\n", list.Rows());
  const struct {
    const char* name;
    int column;
  } columns[] = {{"sort_expiry", 6}, {"sort_latency", 4}, {"sort_address", 0}};
  for (const auto& column : columns) {
    RemoteBlock block(program.handle(), sizeof(RECT));
    Ask(header, HDM_GETITEMRECT, static_cast<WPARAM>(column.column),
        reinterpret_cast<LPARAM>(block.at(0)));
    RECT item{};
    block.Read(0, &item, sizeof(item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      const double start = NowMs();
      Ask(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
      Ask(header, WM_LBUTTONUP, 0, at);
      program.WaitUntilPainted();
      times.push_back(NowMs() - start);
      if (run % 3 == 0 && (HeaderFormat(program, header, column.column) & HDF_SORTUP) == 0) {
        Fail("a click on a column header did not sort the list");
      }
      Settle(program.main());
    }
    PrintSpread(column.name, times);
  }
  return 0;
}

// The question the program may ask before it deletes several rows: a message box with the
// answer "是".
HWND FindQuestion(DWORD process) {
  for (const HWND window : ShownWindows(process)) {
    wchar_t window_class[16] = {};
    GetClassNameW(window, window_class, std::size(window_class));
    if (std::wcscmp(window_class, L"#32770") == 0 && GetDlgItem(window, IDYES) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

// The delete command on the selected rows, until the list holds count rows fewer and the
// program has painted. When the program asks first, the time runs from the answer "是".
double TimeDeleteSelected(const RunningProgram& program, const RemoteList& list,
                          std::size_t count) {
  const std::size_t before = list.Rows();
  double start = NowMs();
  PostMessageW(program.main(), WM_COMMAND, MAKEWPARAM(IDM_DELETE_SERVER, 0), 0);
  // The list answers once the command is done, or while a question waits for its answer.
  HWND question = nullptr;
  while (list.Rows() != before - count && question == nullptr) {
    if (NowMs() - start > kAnswerLimitMs) {
      Fail("the delete command neither deleted nor asked");
    }
    question = FindQuestion(program.id());
    Sleep(1);
  }
  if (question != nullptr) {
    Settle(program.main());
    start = NowMs();
    Ask(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(question, IDYES)));
    WaitUntilClosed(question);
  }
  program.WaitForServerRows(before - count);
  program.WaitUntilPainted();
  return NowMs() - start;
}

int TimeChanges(const std::wstring& directory, int runs) {
  RunningProgram program(directory);
  if (!program.WaitUntilShown(1000, 0)) {
    Fail("the directory's first group has fewer than 1,000 servers");
  }
  Sleep(2000);
  const RemoteList list(program);
  const int middle = static_cast<int>(list.Rows() / 2);
  std::printf("changes in a group of %zu servers, timed from outside\n", list.Rows());

  const std::vector<double> adds = TimeAdds(program, list, runs);
  Settle(program.main());
  std::vector<double> moves;
  std::vector<double> deletes;
  for (int run = 0; run < runs; ++run) {
    moves.push_back(TimeMoveDown(program, list, middle));
    Settle(program.main());
    list.Select(middle);
    deletes.push_back(TimeDeleteSelected(program, list, 1));
    Settle(program.main());
  }
  PrintSpread("add", adds);
  PrintSpread("delete", deletes);
  PrintSpread("move", moves);
  return 0;
}

// Writes the group of count servers on loopback ports where nothing answers.
void WriteGroup(const std::filesystem::path& directory, std::size_t count,
                const std::string& group = "g") {
  tarnwick::AccountDocument documents(directory, std::string(tarnwick::kDefaultPassPhrase));
  for (std::size_t number = 0; number < count; ++number) {
    const std::string address =
        "127.0." + std::to_string(number / 250) + "." + std::to_string(number % 250 + 1);
    const std::string port = std::to_string(40000 + number % 20000);
    const tarnwick::RecordField fields[] = {{tarnwick::server_member::kAddress, address},
                                            {tarnwick::server_member::kPort, port},
                                            {tarnwick::server_member::kUser, "user"},
                                            {tarnwick::server_member::kRemark, "outside"}};
    tarnwick::AppendRecord(documents.servers(), fields);
  }
  if (!documents.SaveServerGroupAs(group).saved) {
    Fail("the group file cannot be written");
  }
}

// Writes the group of count servers as the benchmarks' registers hold them (see
// scale_registers.h): loopback addresses on a closed port, expiry dates spread from 20 days
// ago, so that the list colours some of them.
void WriteScaleGroup(const std::filesystem::path& directory, int count, const std::string& group) {
  constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
  const tarnwick::demo::ScaleContext context{kDataKey, std::floor(tarnwick::LocalClock().Now())};
  tarnwick::AccountDocument documents(directory, std::string(tarnwick::kDefaultPassPhrase));
  if (!tarnwick::demo::AppendManyServers(documents.servers(), count, context) ||
      !documents.SaveServerGroupAs(group).saved) {
    Fail("the group file cannot be written");
  }
}

// The time from the end of each write until the list shows its rows, polled about every
// millisecond.
std::vector<double> TimeOutsideWrites(const std::filesystem::path& directory,
                                      const RunningProgram& program, std::size_t servers,
                                      int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const std::size_t count = servers + static_cast<std::size_t>(run % 2);
    WriteGroup(directory, count);
    const double written = NowMs();
    while (program.Rows(program.servers()) != count) {
      if (NowMs() - written > kAnswerLimitMs) {
        Fail("an outside write was not shown within 30 s");
      }
      Sleep(1);
    }
    program.WaitUntilPainted();
    times.push_back(NowMs() - written);
    Settle(program.main());
  }
  return times;
}

int TimeOutsideChanges(const std::wstring& directory, int runs) {
  WriteGroup(directory, 1);
  RunningProgram program(directory);
  if (!program.WaitUntilShown(1, 0)) {
    Fail("the group was not shown within 60 s");
  }
  Sleep(2000);
  std::printf(
      "outside writes of the group on show until its list holds them, timed from outside\n");
  for (const std::size_t servers : {std::size_t{10}, std::size_t{2000}}) {
    const std::string name = "outside_" + std::to_string(servers);
    PrintSpread(name.c_str(), TimeOutsideWrites(directory, program, servers, runs));
  }
  return 0;
}

// "查找..." with a text found nowhere, from the Enter in its box until the balloon "未找到"
// is shown and the window has painted.
double TimeSearch(const RunningProgram& program) {
  PostMessageW(program.main(), WM_COMMAND, MAKEWPARAM(IDM_FIND, 0), 0);
  HWND box = nullptr;
  for (const double start = NowMs(); box == nullptr; Sleep(1)) {
    if (NowMs() - start > kAnswerLimitMs) {
      Fail("the find box did not open");
    }
    box = FindProcessWindow(program.id(), L"#32770", L"查找");
  }
  Ask(GetDlgItem(box, IDC_INPUT_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"无处可寻的文字"));
  Settle(program.main());
  const double start = NowMs();
  Ask(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
      reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  // Once the box has gone the search runs; the window thread answers when it is done.
  WaitUntilClosed(box);
  Ask(program.main(), WM_NULL);
  const std::vector<HWND> shown = ShownWindows(program.id());
  if (std::ranges::none_of(shown, [](HWND window) {
        wchar_t window_class[32] = {};
        GetClassNameW(window, window_class, std::size(window_class));
        return std::wcscmp(window_class, TOOLTIPS_CLASSW) == 0 &&
               RemoteWindowText(window) == L"未找到";
      })) {
    Fail("the search did not answer \"未找到\"");
  }
  program.WaitUntilPainted();
  return NowMs() - start;
}

// The first search of a run across 50 groups of 1,000 servers, and the one after it.
int TimeSearches(const std::wstring& directory, int runs) {
  constexpr int kGroups = 50;
  for (int group = 0; group < kGroups; ++group) {
    WriteScaleGroup(directory, 1000, "分组" + std::to_string(100 + group));
  }
  std::vector<double> first;
  std::vector<double> again;
  for (int run = 0; run < runs; ++run) {
    RunningProgram program(directory);
    if (!program.WaitUntilShown(1000, 0)) {
      Fail("the first group was not shown within 60 s");
    }
    Sleep(kSearchSettleMs);
    Settle(program.main());
    first.push_back(TimeSearch(program));
    Settle(program.main());
    again.push_back(TimeSearch(program));
    std::printf("  run %2d: first %7.1f ms, again %7.1f ms\n", run + 1, first.back(), again.back());
    std::fflush(stdout);
  }
  std::printf("searches across %d groups of 1,000 servers, timed from outside\n", kGroups);
  PrintSpread("search_first", first);
  PrintSpread("search_again", again);
  return 0;
}

// 500 selected rows in the middle of a group of 2,000 servers deleted at once; the group is
// written anew from here after each delete.
int TimeSelectedDeletes(const std::wstring& directory, int runs) {
  constexpr std::size_t kServers = 2000;
  constexpr int kSelected = 500;
  WriteScaleGroup(directory, kServers, "g");
  RunningProgram program(directory);
  if (!program.WaitUntilShown(kServers, 0)) {
    Fail("the group was not shown within 60 s");
  }
  Sleep(2000);
  const RemoteList list(program);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    list.SelectRows(static_cast<int>(kServers / 2) - kSelected / 2, kSelected);
    Settle(program.main());
    times.push_back(TimeDeleteSelected(program, list, kSelected));
    Settle(program.main());
    WriteScaleGroup(directory, kServers, "g");
    program.WaitForServerRows(kServers);
    Sleep(500);
    Settle(program.main());
  }
  std::printf("deletes of %d selected servers in a group of %zu, timed from outside\n", kSelected,
              kServers);
  PrintSpread("delete_selected", times);
  return 0;
}

// A paste of count servers, one a line, as a provider's list gives them.
std::wstring PastedServers(int count) {
  std::wstring text;
  for (int i = 1; i <= count; ++i) {
    text += L"10." + std::to_wstring(i / 65536 % 256) + L"." + std::to_wstring(i / 256 % 256) +
            L"." + std::to_wstring(i % 256) + L":3389----Administrator----Pw" + std::to_wstring(i) +
            L"----备注 " + std::to_wstring(i) + L"\r\n";
  }
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  void* target = memory == nullptr ? nullptr : GlobalLock(memory);
  if (target == nullptr) {
    Fail("no memory for the clipboard");
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (OpenClipboard(nullptr) == 0) {
    GlobalFree(memory);
    Fail("the clipboard cannot be opened");
  }
  const bool put = EmptyClipboard() != 0 && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put) {
    GlobalFree(memory);
    Fail("the clipboard cannot be filled");
  }
}

// Ctrl+V pressed and released, as the keyboard gives it to the window that has the focus.
void PressCtrlV() {
  INPUT keys[4] = {};
  const WORD codes[4] = {VK_CONTROL, 'V', 'V', VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = codes[i];
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  if (SendInput(4, keys, sizeof(INPUT)) != 4) {
    Fail("the keys cannot be sent");
  }
}

HWND WaitForImportWindow(const RunningProgram& program) {
  for (const double start = NowMs(); NowMs() - start < kAnswerLimitMs; Sleep(1)) {
    if (HWND window = FindProcessWindow(program.id(), L"#32770", L"导入")) {
      return window;
    }
  }
  Fail("the import window did not open");
}

// Polls until the preview of the import window holds rows (the window may still be making
// its controls when it is found), then has it paint what is left to paint; the time since
// start.
double UntilPreviewPainted(HWND window, int rows, double start) {
  HWND preview = nullptr;
  while (preview == nullptr || Ask(preview, LVM_GETITEMCOUNT).value_or(0) != rows) {
    if (NowMs() - start > kAnswerLimitMs) {
      Fail("the preview did not show every pasted server within 30 s");
    }
    Sleep(1);
    preview = GetDlgItem(window, IDC_IMPORT_PREVIEW);
  }
  RedrawWindow(preview, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return NowMs() - start;
}

// Polls until the box of the import window holds characters; the time since start.
double UntilBoxFilled(HWND window, std::size_t characters, double start) {
  while (static_cast<std::size_t>(
             Ask(GetDlgItem(window, IDC_IMPORT_TEXT), WM_GETTEXTLENGTH).value_or(0)) < characters) {
    if (NowMs() - start > kAnswerLimitMs) {
      Fail("the box did not take the whole paste within 30 s");
    }
    Sleep(1);
  }
  return NowMs() - start;
}

void CloseImportWindow(const RunningProgram& program, HWND window) {
  Ask(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Settle(program.main());
}

int TimeImportPreview(const std::wstring& directory, int runs) {
  RunningProgram program(directory);
  if (!program.WaitUntilShown(1000, 0)) {
    Fail("the directory's first group has fewer than 1,000 servers");
  }
  Sleep(2000);
  constexpr int kCtrlVServers = 2'000;
  constexpr int kPastedServers = 10'000;
  const std::wstring small = PastedServers(kCtrlVServers);
  const std::wstring large = PastedServers(kPastedServers);
  std::vector<double> ctrl_v;
  std::vector<double> pastes;
  std::vector<double> filled;
  for (int run = 0; run < runs; ++run) {
    SetForegroundWindow(program.main());
    Ask(program.main(), WM_NULL);
    PutOnClipboard(small);
    double start = NowMs();
    PressCtrlV();
    HWND window = WaitForImportWindow(program);
    ctrl_v.push_back(UntilPreviewPainted(window, kCtrlVServers, start));
    UntilBoxFilled(window, small.size(), start);
    CloseImportWindow(program, window);

    PostMessageW(program.main(), WM_COMMAND, MAKEWPARAM(IDM_IMPORT_SERVERS, 0), 0);
    window = WaitForImportWindow(program);
    Settle(program.main());
    PutOnClipboard(large);
    start = NowMs();
    PressCtrlV();
    pastes.push_back(UntilPreviewPainted(window, kPastedServers, start));
    filled.push_back(UntilBoxFilled(window, large.size(), start));
    CloseImportWindow(program, window);
  }
  std::printf("pastes into the import window until its preview has painted, timed from outside\n");
  PrintSpread("import_ctrl_v_2000", ctrl_v);
  PrintSpread("import_paste_10000", pastes);
  PrintSpread("import_paste_10000_box_filled", filled);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"startup" && argc >= 4) {
    return TimeStartups(
        argv[2], argv[3],
        argc > 4 ? std::max(1, static_cast<int>(std::wcstol(argv[4], nullptr, 10))) : 7);
  }
  if (mode == L"changes" && argc >= 3) {
    return TimeChanges(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 30);
  }
  if (mode == L"moves" && argc >= 3) {
    return TimeMoves(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 30);
  }
  if (mode == L"sorts" && argc >= 3) {
    return TimeSorts(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 15);
  }
  if (mode == L"import" && argc >= 3) {
    return TimeImportPreview(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 9);
  }
  if (mode == L"search" && argc >= 3) {
    return TimeSearches(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 5);
  }
  if (mode == L"selected" && argc >= 3) {
    return TimeSelectedDeletes(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 9);
  }
  if (mode == L"outside" && argc >= 3) {
    return TimeOutsideChanges(
        argv[2], argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 15);
  }
  std::fprintf(stderr,
               "usage: outside_timed_win startup EMPTY_DIR FULL_DIR [RUNS]\n"
               "       outside_timed_win changes DIR [RUNS]\n"
               "       outside_timed_win moves DIR [RUNS]\n"
               "       outside_timed_win sorts DIR [RUNS]\n"
               "       outside_timed_win search DIR [RUNS]\n"
               "       outside_timed_win selected DIR [RUNS]\n"
               "       outside_timed_win outside DIR [RUNS]\n"
               "       outside_timed_win import DIR [RUNS]\n");
  return 2;
}
