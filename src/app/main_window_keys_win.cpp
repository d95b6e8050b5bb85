// The keyboard of the two lists: each command of a list's menu has a key (see
// list_keys.h), Shift+F10 and the context-menu key open the menu at the selected row, and
// a balloon about a command chosen from the keyboard points at what the keyboard works
// on instead of the mouse pointer.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <optional>

#include "app/list_keys.h"
#include "app/main_window_win.h"
#include "ui/popup_menu_win.h"

namespace tarnwick {
namespace {

// The selected row of a list when one is in view, as a rectangle of the list.
std::optional<RECT> SelectedRowBounds(HWND list) {
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  RECT bounds{};
  if (row < 0 || !ListView_GetItemRect(list, row, &bounds, LVIR_LABEL)) {
    return std::nullopt;
  }
  RECT client{};
  GetClientRect(list, &client);
  if (bounds.bottom <= client.top || bounds.top >= client.bottom) {
    return std::nullopt;
  }
  return bounds;
}

// Where a list's menu opens from the keyboard: below the selected row, brought into view,
// or the top left corner of the list.
POINT KeyboardMenuPoint(HWND list) {
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (row >= 0) {
    ListView_EnsureVisible(list, row, FALSE);
  }
  POINT at{0, 0};
  if (const std::optional<RECT> bounds = SelectedRowBounds(list)) {
    at = POINT{bounds->left, bounds->bottom};
  }
  ClientToScreen(list, &at);
  return at;
}

}  // namespace

// Marks the commands run while it lives as chosen from the keyboard.
class MainWindow::KeyboardCommand {
 public:
  explicit KeyboardCommand(MainWindow& window) : window_(window), outer_(window.keyboard_command_) {
    window_.keyboard_command_ = true;
  }
  KeyboardCommand(const KeyboardCommand&) = delete;
  KeyboardCommand& operator=(const KeyboardCommand&) = delete;
  ~KeyboardCommand() { window_.keyboard_command_ = outer_; }

 private:
  MainWindow& window_;
  bool outer_;
};

bool MainWindow::OnListKey(ListKind list, UINT key, int modifiers, bool pressed) {
  const int code = static_cast<int>(key);
  // The release of a menu key is kept from the list too: the system would open the menu
  // once more from it.
  if (!pressed) {
    return IsListMenuKey(code, modifiers);
  }
  const KeyboardCommand from_keyboard(*this);
  if (list == ListKind::kServers && registers_shown_ && MoveServerCommand(key, modifiers)) {
    return true;
  }
  const HWND list_window = list == ListKind::kServers ? server_list_.hwnd() : account_list_.hwnd();
  if (IsListMenuKey(code, modifiers)) {
    OpenListMenuFromKeyboard(list_window);
    return true;
  }
  const std::optional<unsigned> command = ListKeyCommand(list, code, modifiers);
  if (!command) {
    return false;
  }
  if (!RefusedWhileStarting()) {
    OnMenuCommand(static_cast<WORD>(*command));
  }
  return true;
}

// Ctrl+F and F3 from any control of the window; true when the key was one of them.
bool MainWindow::OnWindowKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) {
    return false;
  }
  const std::optional<unsigned> command =
      WindowKeyCommand(static_cast<int>(message.wParam), HeldModifiers());
  if (!command) {
    return false;
  }
  const KeyboardCommand from_keyboard(*this);
  if (!RefusedWhileStarting()) {
    OnMenuCommand(static_cast<WORD>(*command));
  }
  return true;
}

// WM_CONTEXTMENU of a list at the point -1,-1, and Shift+F10 or the context-menu key on
// it: the list's menu, enabled as for a right click, at the selected row.
void MainWindow::OpenListMenuFromKeyboard(HWND list) {
  const KeyboardCommand from_keyboard(*this);
  if (RefusedWhileStarting()) {
    return;
  }
  const HMENU menu = list == server_list_.hwnd() ? PrepareServerMenu() : PrepareAccountMenu();
  if (const UINT command = PopUpForCommand(menu, window_, KeyboardMenuPoint(list)); command != 0) {
    OnMenuCommand(static_cast<WORD>(command));
  }
}

bool MainWindow::OnContextMenu(HWND control, LPARAM point) {
  const bool from_keyboard = GET_X_LPARAM(point) == -1 && GET_Y_LPARAM(point) == -1;
  if (!from_keyboard || (control != server_list_.hwnd() && control != account_list_.hwnd())) {
    return false;
  }
  OpenListMenuFromKeyboard(control);
  return true;
}

// The selected row of the focused list, or the focused control; the mouse pointer when
// the focus lies outside the program.
std::optional<POINT> MainWindow::KeyboardAnchor() const {
  const HWND focus = GetFocus();
  if (focus == nullptr) {
    return std::nullopt;
  }
  POINT at{};
  if (const std::optional<RECT> row = focus == server_list_.hwnd() || focus == account_list_.hwnd()
                                          ? SelectedRowBounds(focus)
                                          : std::nullopt) {
    at = POINT{row->left + (row->right - row->left) / 2, (row->top + row->bottom) / 2};
  } else {
    RECT client{};
    GetClientRect(focus, &client);
    at = POINT{client.right / 2, client.bottom / 2};
  }
  ClientToScreen(focus, &at);
  return at;
}

}  // namespace tarnwick
