/*
 * Helpers for the window tests: writing group and account files through AccountDocument, running a
 * Program on a FixedClock with its MainWindow, pumping messages on the test thread, reading list,
 * status bar and window text back, faking control notifications, and driving modal windows from a
 * helper thread. RunningProgram builds the clock, the program and the window in that order, runs
 * the optional prepare step, creates the window, then pumps until the registers are shown or the
 * window is gone. WhenWindowAppears has to be started before the call that opens a modal window,
 * because the test thread then stays in that window's modal loop until an action posts its close
 * command.
 */
#include "ui/ui_support.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>

#include "app/resource.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {

namespace {

// Appends each record with the N keys in order; a record shorter than N gets empty values for the
// missing keys, and values past N are dropped. The fields are views into the record, which
// outlives the AppendRecord call that uses them.
template <std::size_t N>
void AppendAll(JsonDocument& document, const std::array<std::string_view, N>& keys,
               const std::vector<std::vector<std::string>>& records) {
  for (const auto& record : records) {
    std::vector<RecordField> fields;
    for (std::size_t i = 0; i < N; ++i) {
      fields.push_back(RecordField{keys[i], i < record.size() ? record[i] : std::string_view()});
    }
    AppendRecord(document, fields);
  }
}

}  // namespace

void WriteGroup(const std::filesystem::path& directory, std::string_view group,
                const std::vector<std::vector<std::string>>& servers) {
  // Uses the default pass phrase, so the files can be read by a program that has not been given
  // its own.
  AccountDocument documents(directory, std::string(kDefaultPassPhrase));
  AppendAll(documents.servers(), kServerRecordKeys, servers);
  documents.SaveServerGroupAs(group);
}

void WriteAccounts(const std::filesystem::path& directory,
                   const std::vector<std::vector<std::string>>& accounts) {
  AccountDocument documents(directory, std::string(kDefaultPassPhrase));
  AppendAll(documents.accounts(), kAccountRecordKeys, accounts);
  documents.SaveAccountDocument();
}

// The members are built in declaration order, so the clock exists before the Program that is
// handed it, and the Program exists before the MainWindow that is handed it.
RunningProgram::RunningProgram(const std::filesystem::path& directory, double today,
                               const Prepare& prepare)
    : clock_(today),
      program_(std::make_unique<Program>(directory, clock_)),
      window_(std::make_unique<MainWindow>(*program_)) {
  // A function-local static, so the common controls are registered once per process however many
  // RunningProgram objects a test makes.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                        ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
  // The prepare step runs before Create, so anything it swaps into the program is already there
  // when start-up reads files.
  if (prepare) {
    prepare(*program_, *window_);
  }
  window_->Create(SW_SHOWNOACTIVATE);
  // Start-up fills the lists when its reading thread tells it is done.
  PumpUntil([this] { return window_->hwnd() == nullptr || window_->registers_shown(); });
  PumpMessages();
}

RunningProgram::~RunningProgram() {
  // Calling Close again after an explicit Close is harmless: the window handle is then null, so
  // only the queue is drained.
  Close();
}

void RunningProgram::Close() {
  if (window_ && window_->hwnd() != nullptr) {
    DestroyWindow(window_->hwnd());
  }
  // The window posts a quit message when it goes; the test's thread has no loop to end.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is removed but not dispatched, so the drain goes on to the messages queued behind
    // it.
    if (message.message != WM_QUIT) {
      DispatchMessageW(&message);
    }
  }
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A quit posted by a closing window is dropped here as well, so it cannot end a later wait on
    // this thread.
    if (message.message == WM_QUIT) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PumpThroughMainWindow(MainWindow& window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // When PreTranslateMessage returns true the main window has handled the message itself, so it
    // is neither translated nor dispatched, just as in the program's loop.
    if (message.message == WM_QUIT || window.PreTranslateMessage(message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PressKey(MainWindow& window, UINT key, int modifiers) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE held[256];
  std::copy(std::begin(keys), std::end(keys), std::begin(held));
  // The high bit 0x80 marks a key as down in the keyboard state. Ctrl and Shift are set or cleared
  // outright, whatever the real keyboard holds.
  held[VK_CONTROL] = (modifiers & kCtrl) != 0 ? 0x80 : 0;
  held[VK_SHIFT] = (modifiers & kShift) != 0 ? 0x80 : 0;
  SetKeyboardState(held);
  HWND focus = GetFocus();
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  // lParam holds a repeat count of 1 and the scan code in bits 16 to 23.
  PostMessageW(focus, WM_KEYDOWN, key, 1 | (scan << 16));
  PumpThroughMainWindow(window);
  // The key-up goes to whichever control has the focus after the key-down was handled, and 3u <<
  // 30 sets the previous-state and transition bits that a release carries.
  PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
  PumpThroughMainWindow(window);
  // Puts back the state taken before the press, so later input does not see Ctrl or Shift held.
  SetKeyboardState(keys);
}

bool PumpUntil(const std::function<bool()>& condition, int limit_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  // The condition is checked before any waiting, so one that already holds returns true without
  // pumping. It returns false only once the deadline has passed with the condition still false.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    // Sleeps for at most 20 ms, waking sooner when any input or message arrives, so that work
    // posted from other threads is picked up promptly.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    PumpMessages();
  }
  return true;
}

std::string ListCell(HWND list, int row, int column) {
  wchar_t buffer[1024] = {};
  // Text longer than the buffer comes back cut short by the list view.
  ListView_GetItemText(list, row, column, buffer, static_cast<int>(std::size(buffer)));
  return Narrow(buffer);
}

int ListRows(HWND list) {
  return ListView_GetItemCount(list);
}

std::string StatusBarText(MainWindow& window, int part) {
  HWND status_bar = GetDlgItem(window.hwnd(), IDC_STATUS_BAR);
  // The low word of the reply is the text length in characters; the buffer gets one more for the
  // terminator, which the resize then removes.
  const auto length = LOWORD(SendMessageW(status_bar, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(status_bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return Narrow(text);
}

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  // GetWindowTextLengthW may report more than the copy holds, so the string is cut to the count
  // that GetWindowTextW returns.
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

// Both colours start as CLR_DEFAULT, so a colour that comes back unchanged means the parent's
// handler left that colour alone for the cell.
PaintedColours PaintedCell(HWND list, int row, int column) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = list;
  draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.iSubItem = column;
  draw.clrText = CLR_DEFAULT;
  draw.clrTextBk = CLR_DEFAULT;
  SendMessageW(GetParent(list), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  return PaintedColours{draw.clrText, draw.clrTextBk};
}

// The command goes straight to the parent's handler, as the button's own notification would,
// without the button itself being involved.
void Click(HWND parent, int control_id) {
  HWND control = GetDlgItem(parent, control_id);
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(control_id, BN_CLICKED),
               reinterpret_cast<LPARAM>(control));
}

void SelectComboItem(HWND parent, int control_id, int item) {
  HWND combo = GetDlgItem(parent, control_id);
  // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the notification the parent reacts to is
  // sent by hand.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(control_id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

namespace {

// Carries the wanted title into the EnumWindows callback and the matching window back out; found
// stays null when nothing matches.
struct WindowSearch {
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<WindowSearch*>(lparam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t window_class[64] = {};
  GetClassNameW(window, window_class, 64);
  // Only visible windows of this process whose class is the dialog class count; returning TRUE
  // moves on to the next top-level window.
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
      std::wstring_view(window_class) != L"#32770") {
    return TRUE;
  }
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  // The title must match exactly; returning FALSE ends the enumeration at the first match.
  if (*search->title == text) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::future<std::string> WhenWindowAppears(std::wstring title,
                                           std::function<std::string(HWND)> action) {
  // The lambda owns the title, and the search built on each pass points at it, so the pointer
  // stays valid for every enumeration.
  return std::async(std::launch::async, [title = std::move(title), action = std::move(action)] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks for the window every 20 ms for up to ten seconds, then yields an empty string, which
    // no shown action returns.
    while (std::chrono::steady_clock::now() < end) {
      WindowSearch search{&title, nullptr};
      EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr) {
        return action(search.found);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string();
  });
}

std::string ReadMessageBoxAndConfirm(HWND box) {
  // The text of a message box is its static control: 0xFFFF on Windows, 100 under Wine.
  HWND text_control = GetDlgItem(box, 0xFFFF);
  if (text_control == nullptr) {
    text_control = GetDlgItem(box, 100);
  }
  // The text is read before the close command is posted, because closing destroys the box together
  // with its static control.
  const std::string text = WindowText(text_control);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return text;
}

std::string EnterTextAndConfirm(HWND box, std::wstring text) {
  const std::string prompt = WindowText(GetDlgItem(box, IDC_INPUT_PROMPT));
  // A message sent across threads waits until the dialog's thread has handled it, so the text is
  // already in the box before the OK command is queued behind it.
  SendMessageW(GetDlgItem(box, IDC_INPUT_TEXT), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(text.c_str()));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return prompt;
}

std::string CancelDialog(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // Returns a fixed non-empty text so a test can tell a cancelled dialog from a dialog that never
  // appeared.
  return "cancelled";
}

}  // namespace tarnwick::test
