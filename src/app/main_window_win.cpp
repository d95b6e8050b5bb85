/*
 * Builds and runs the main window: it registers the window class once, creates the window at its
 * opening placement, sends every message to the MainWindow object through WindowProc, makes and
 * lays out the child controls for the current DPI, and routes timers and posted messages to the
 * probe, folder-watch and expiry handlers. WindowProc stores the object pointer at WM_NCCREATE so
 * HandleMessage can reach it. WM_CREATE then makes the controls, lays them out and calls OnCreated
 * before the check timer starts. PreTranslateMessage looks at keyboard messages meant for this
 * window and its children and returns true for those it consumed.
 */
#include "app/main_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/main_layout.h"
#include "app/program.h"
#include "app/resource.h"
#include "monitor/check_timer_win.h"
#include "monitor/expiry_notice.h"
#include "ui/dpi_scale.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Class name registered by RegisterWindowClass and used by Create; both must use the same
// constant.
constexpr wchar_t kWindowClass[] = L"TarnwickMainWindow";
constexpr wchar_t kStatusFixedText[] = L"Tarnwick";
constexpr wchar_t kStatusFixedTip[] = L"Tarnwick 1.0：远程服务器与账号管理";
// Widths of the status bar parts before DPI scaling. SetStatusParts adds them into right edges,
// and the last part always stretches to the window's edge whatever its width here.
constexpr int kStatusPartWidths[] = {100, 200, 200, 300};

// Children are made with zero size; Layout gives them their places. The control id travels in the
// HMENU parameter, as Win32 expects for child windows.
HWND CreateChild(HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style,
                 int id) {
  return CreateWindowExW(0, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

void Place(HWND control, const Bounds& bounds) {
  SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The static local runs the registration at most once per process; every later call returns the
// first call's result, whatever procedure it passes.
bool RegisterWindowClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_TARNWICK));
    window_class.hIconSm = window_class.hIcon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Win32 convention for asking the class to paint with that system
    // colour.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  return registered;
}

}  // namespace

MainWindow::MainWindow(Program& program)
    : program_(program),
      server_list_(program.documents, *program.clock),
      account_list_(program.documents, *program.clock, program.data_key) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

// The this pointer goes in as lpCreateParams so WindowProc can bind the object at WM_NCCREATE.
// dpi_ is first taken from the system because the window does not exist yet; WM_CREATE replaces it
// with the window's own DPI.
bool MainWindow::Create(int show) {
  if (!RegisterWindowClass(WindowProc)) {
    return false;
  }
  dpi_ = GetDpiForSystem();
  const WindowPlacement opening = OpeningPlacement();
  const ScreenRect& bounds = opening.bounds;
  window_ = CreateWindowExW(0, kWindowClass, L"Tarnwick", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            bounds.left, bounds.top, bounds.width(), bounds.height(), nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
  // A WM_CREATE that returns -1 also lands here, since CreateWindowExW then returns null.
  if (window_ == nullptr) {
    return false;
  }
  // A window left maximised opens maximised, unless it is to open minimised or hidden.
  const bool shown_whole = show != SW_HIDE && show != SW_MINIMIZE && show != SW_SHOWMINIMIZED &&
                           show != SW_SHOWMINNOACTIVE && show != SW_FORCEMINIMIZE;
  // Example: a placement left maximised with show SW_SHOWNORMAL opens with SW_SHOWMAXIMIZED, while
  // SW_SHOWMINIMIZED is passed through unchanged.
  ShowWindow(window_, opening.maximised && shown_whole ? SW_SHOWMAXIMIZED : show);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Messages that arrive before WM_NCCREATE find no pointer and get default handling.
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  const LRESULT result = self->HandleMessage(message, wparam, lparam);
  // The pointer and window_ are cleared only after WM_NCDESTROY was handled, so the destructor
  // does not call DestroyWindow on a handle that is already gone.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  return result;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      // Returning -1 from WM_CREATE makes window creation fail, so Create returns false. The check
      // timer is only started once the controls and OnCreated have succeeded.
      dpi_ = GetDpiForWindow(window_);
      if (!CreateControls()) {
        return -1;
      }
      Layout();
      if (!OnCreated()) {
        return -1;
      }
      SetTimer(window_, IDT_CHECK_TIMER, kCheckIntervalMilliseconds, nullptr);
      DragAcceptFiles(window_, TRUE);
      return 0;
    case WM_ACTIVATE:
      // Focus is remembered on deactivation so that the WM_SETFOCUS on return puts it back where
      // the user left it.
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
      }
      break;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_SIZE:
      // The status bar sizes itself to its parent when it gets WM_SIZE. This must come before
      // Layout, which reads the bar's height.
      SendMessageW(status_bar_, WM_SIZE, 0, 0);
      Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      const WindowSize least = MinimumWindowSize(static_cast<int>(dpi_));
      limits->ptMinTrackSize = POINT{least.width, least.height};
      return 0;
    }
    case WM_DPICHANGED:
      // The high word of wparam is the new DPI and lparam points to the window rectangle Windows
      // suggests for it.
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lparam));
    case WM_CONTEXTMENU:
      if (OnContextMenu(reinterpret_cast<HWND>(wparam), lparam)) {
        return 0;
      }
      break;
    case WM_MEASUREITEM:
      if (OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) {
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) {
        return TRUE;
      }
      break;
    case WM_TIMER:
      // Three timers share WM_TIMER; any other id falls through to DefWindowProcW.
      if (wparam == IDT_CHECK_TIMER) {
        OnCheckTimer();
        return 0;
      }
      if (wparam == IDT_PROBE_RESULTS) {
        OnProbeResultsTimer();
        return 0;
      }
      if (wparam == IDT_FOLDER_QUIET) {
        OnFolderQuiet();
        return 0;
      }
      break;
    case kProbeResultMessage:
      OnProbeResults();
      return 0;
    case kDataKeyWarningMessage:
      OnDataKeyWarning(wparam != 0);
      return 0;
    case kGroupsNotListedMessage:
      ShowBalloon(kGroupsNotListedNote);
      return 0;
    case kFolderChangedMessage:
      OnFolderChanged();
      return 0;
    case kRegistersReadMessage:
      OnRegistersRead();
      return 0;
    case WM_DROPFILES:
      OnFilesDropped(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  // Only cases that break out of the switch reach default handling; cases that return are treated
  // as fully handled.
  return DefWindowProcW(window_, message, wparam, lparam);
}

// Tab goes through the children in the order they are made: the top row, then the list of
// the open page, then the tab control, which lies below everything else.
// A control that could not be made is named to the user: without it the window cannot
// work, and the program ends.
bool MainWindow::CreateControls() {
  // Creation goes on even when a control fails, and the checks at the end name the first missing
  // control in the order of made. ApplyFont, ShowPage and Layout may therefore run with null
  // handles before the checks.
  CreateTopRow();
  const bool server_list = server_list_.Create(window_, IDC_SERVER_LIST, dpi_);
  const bool account_list = account_list_.Create(window_, IDC_ACCOUNT_LIST, dpi_);
  CreateStatusBar();
  // WS_CLIPSIBLINGS keeps the tab control from painting over the lists that sit on top of it.
  tabs_ = CreateChild(window_, WC_TABCONTROLW, nullptr, WS_CLIPSIBLINGS | WS_TABSTOP, IDC_TABS);
  const wchar_t* page_titles[] = {L"服务器管理", L"账号管理"};
  for (int page = 0; page < kPageCount; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(page_titles[page]);
    TabCtrl_InsertItem(tabs_, page, &item);
  }
  menus_.reset(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LIST_MENUS)));
  balloon_ = std::make_unique<Balloon>(window_);
  // Each list's keys are passed to OnListKey tagged with that list's kind, so one handler serves
  // both pages.
  server_keys_ = std::make_unique<KeyFilter>(
      server_list_.hwnd(),
      [this](UINT key, int modifiers, bool pressed) {
        return OnListKey(ListKind::kServers, key, modifiers, pressed);
      },
      std::vector<UINT>{VK_RETURN});
  account_keys_ = std::make_unique<KeyFilter>(
      account_list_.hwnd(),
      [this](UINT key, int modifiers, bool pressed) {
        return OnListKey(ListKind::kAccounts, key, modifiers, pressed);
      },
      std::vector<UINT>{VK_RETURN});
  ApplyFont();
  ShowPage(kServerPage);
  // The server list is the starting focus, so the first WM_SETFOCUS lands there.
  focus_ = server_list_.hwnd();
  const std::pair<bool, const wchar_t*> made[] = {
      {group_selector_.hwnd() != nullptr, L"分组选择框"},
      {new_group_ != nullptr, L"新建分组"},
      {fee_statistics_ != nullptr, L"费用统计"},
      {plain_display_ != nullptr, L"明"},
      {back_colour_.hwnd() != nullptr && text_colour_.hwnd() != nullptr, L"颜色选择器"},
      {settings_ != nullptr, L"设置"},
      {server_list, L"远程桌面列表"},
      {account_list, L"账号管理列表"},
      {status_bar_ != nullptr, L"状态条"},
      {tabs_ != nullptr, L"选择夹"},
      {menus_ != nullptr, L"服务器菜单"},
  };
  for (const auto& [control_made, name] : made) {
    if (!control_made) {
      const std::wstring text = std::wstring(L"无法创建窗口控件“") + name + L"”，程序无法启动。";
      // The message box has no owner, because the main window has not been shown yet.
      MessageBoxW(nullptr, text.c_str(), L"Tarnwick", MB_OK | MB_ICONERROR);
      return false;
    }
  }
  return true;
}

void MainWindow::CreateTopRow() {
  group_selector_.Create(window_, IDC_GROUP_SELECTOR);
  new_group_ =
      CreateChild(window_, WC_BUTTONW, L"新建分组", WS_TABSTOP | BS_PUSHBUTTON, IDC_NEW_GROUP);
  fee_statistics_ =
      CreateChild(window_, WC_BUTTONW, L"费用统计", WS_TABSTOP | BS_PUSHBUTTON, IDC_FEE_STATISTICS);
  plain_display_ =
      CreateChild(window_, WC_BUTTONW, L"明", WS_TABSTOP | BS_AUTOCHECKBOX, IDC_PLAIN_DISPLAY);
  back_colour_.Create(window_, IDC_BACK_COLOUR, RECT{});
  text_colour_.Create(window_, IDC_TEXT_COLOUR, RECT{});
  settings_ = CreateChild(window_, WC_BUTTONW, L"设置", WS_TABSTOP | BS_PUSHBUTTON, IDC_SETTINGS);
}

void MainWindow::CreateStatusBar() {
  status_bar_ = CreateChild(window_, STATUSCLASSNAMEW, nullptr, SBARS_SIZEGRIP | SBARS_TOOLTIPS,
                            IDC_STATUS_BAR);
  if (status_bar_ == nullptr) {
    return;
  }
  SetStatusParts();
  SendMessageW(status_bar_, SB_SETTEXTW, kStatusFixed, reinterpret_cast<LPARAM>(kStatusFixedText));
  SendMessageW(status_bar_, SB_SETTIPTEXTW, kStatusFixed,
               reinterpret_cast<LPARAM>(kStatusFixedTip));
  SetStatusText(kStatusServers, "服务器数量");
  SetStatusText(kStatusAccounts, "账号数量");
}

// If ScaleToDpi leaves the widths unchanged, the edges become 100, 300, 500 and -1, where -1
// stretches the last part to the right edge.
void MainWindow::SetStatusParts() {
  int right = 0;
  int edges[std::size(kStatusPartWidths)];
  for (std::size_t part = 0; part < std::size(kStatusPartWidths); ++part) {
    right += ScaleToDpi(kStatusPartWidths[part], static_cast<int>(dpi_));
    edges[part] = part + 1 == std::size(kStatusPartWidths) ? -1 : right;
  }
  SendMessageW(status_bar_, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
}

void MainWindow::ApplyFont() {
  UniqueFont font = CreateMessageFont(dpi_);
  for (HWND control : {tabs_, server_list_.hwnd(), account_list_.hwnd(), group_selector_.hwnd(),
                       new_group_, fee_statistics_, plain_display_, settings_, status_bar_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  }
  back_colour_.ApplyFont(font.get(), dpi_);
  text_colour_.ApplyFont(font.get(), dpi_);
  // font_ is replaced only after every control has switched to the new font, so the old font is
  // released only once no control uses it any more.
  font_ = std::move(font);
  // The part widths depend on DPI, so they are set again whenever the font is applied.
  SetStatusParts();
  const int dpi = static_cast<int>(dpi_);
  // The drop-down lists of the top row are exactly one design row high.
  const int row = ScaleToDpi(kDesignRowHeight, dpi);
  for (HWND combo : {group_selector_.hwnd(), back_colour_.hwnd(), text_colour_.hwnd()}) {
    // With -1, CB_GETITEMHEIGHT and CB_SETITEMHEIGHT act on the selection field. Example: a
    // 22-pixel window whose field is 16 has a border of 6, so a 24-pixel row sets the field to 18.
    // The value 6 is used when the window height gives no usable border.
    const auto frame = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, -1, 0));
    RECT bounds{};
    GetWindowRect(combo, &bounds);
    const int border = bounds.bottom - bounds.top > frame ? bounds.bottom - bounds.top - frame : 6;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), row - border);
  }
}

void MainWindow::Layout() {
  RECT client{};
  GetClientRect(window_, &client);
  RECT status{};
  GetWindowRect(status_bar_, &status);
  const int status_height = status.bottom - status.top;
  // The strip ends above the status bar. TabCtrl_AdjustRect with FALSE turns it into the tab
  // control's display area, whose top, less 2 scaled pixels and never below 0, is the third input
  // to ComputeMainLayout.
  RECT strip{0, 0, client.right, client.bottom - status_height};
  TabCtrl_AdjustRect(tabs_, FALSE, &strip);
  RECT last_tab{};
  TabCtrl_GetItemRect(tabs_, TabCtrl_GetItemCount(tabs_) - 1, &last_tab);
  const int dpi = static_cast<int>(dpi_);
  const MainLayout layout = ComputeMainLayout(
      MainLayoutInput{client.right, client.bottom - status_height,
                      std::max<int>(strip.top - ScaleToDpi(2, dpi), 0), last_tab.right, dpi});
  Place(tabs_, layout.tabs);
  // Both lists take the same bounds, and ShowPage keeps only one of them visible.
  Place(server_list_.hwnd(), layout.lists);
  Place(account_list_.hwnd(), layout.lists);
  const HWND row_controls[kTopRowCount] = {
      group_selector_.hwnd(), new_group_,          fee_statistics_, plain_display_,
      back_colour_.hwnd(),    text_colour_.hwnd(), settings_};
  for (int i = 0; i < kTopRowCount; ++i) {
    // layout.top_row is indexed in the same order as row_controls.
    Bounds bounds = layout.top_row[i];
    // A drop-down list's window reaches down over its list when it opens.
    if (i == kGroupSelectorControl || i == kBackColourControl || i == kTextColourControl) {
      // The height of a drop-down's window also covers its open list, so this is set larger than
      // the row that ComputeMainLayout gives.
      bounds.height = ScaleToDpi(300, dpi);
    }
    Place(row_controls[i], bounds);
  }
}

// The lists and fonts are rescaled first. The move to the suggested rectangle then sends WM_SIZE,
// which already runs Layout, and the final Layout covers the case where the size did not change.
void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  server_list_.SetDpi(dpi);
  account_list_.SetDpi(dpi);
  ApplyFont();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

bool MainWindow::OnMeasureItem(MEASUREITEMSTRUCT& measure) {
  if (measure.CtlID == IDC_BACK_COLOUR || measure.CtlID == IDC_TEXT_COLOUR) {
    // back_colour_ measures the items of both colour controls.
    back_colour_.OnMeasureItem(measure);
    return true;
  }
  return false;
}

bool MainWindow::OnDrawItem(const DRAWITEMSTRUCT& draw) {
  if (draw.CtlID == IDC_BACK_COLOUR) {
    back_colour_.OnDrawItem(draw);
    return true;
  }
  if (draw.CtlID == IDC_TEXT_COLOUR) {
    text_colour_.OnDrawItem(draw);
    return true;
  }
  return false;
}

// Every tick: a probe pass when none runs and the pacing allows one, then the expiry
// notice of the open page.
void MainWindow::OnCheckTimer() {
  // The probe targets are fetched only through the lambda, when a pass actually starts. The row
  // count and fill generation are passed along with them.
  StartProbePassIfIdle(
      ProbeDuty{program_.pool, program_.probe_pacing, program_.probe_lock, program_.probe_mode,
                program_.probe_inbox, window_, kProbeResultMessage},
      server_list_.RowCount(), [this] { return server_list_.ProbeTargets(); },
      server_list_.fill_generation());
  const std::string_view expiry =
      ExpiryNotice(CurrentPage(), server_list_.counts(), account_list_.counts());
  // A passing note, while it lasts, takes the notice part in place of the expiry text.
  SetStatusText(kStatusNotice, passing_note_.TextAt(GetTickCount64(), expiry));
}

void MainWindow::OnProbeResults() {
  server_list_.ShowProbeResults(program_.probe_inbox.Take());
  // After a result message, a timer keeps taking deliveries from the inbox. OnProbeResultsTimer
  // stops it at the first empty take, and the empty list is still handed to the server list.
  SetTimer(window_, IDT_PROBE_RESULTS, kProbeResultsMilliseconds, nullptr);
}

void MainWindow::OnProbeResultsTimer() {
  const std::vector<ProbeDelivery> deliveries = program_.probe_inbox.TakeOrRest();
  if (deliveries.empty()) {
    KillTimer(window_, IDT_PROBE_RESULTS);
  }
  server_list_.ShowProbeResults(deliveries);
}

// Ctrl+F and F3 find, Ctrl+Tab, Ctrl+PgDn and Ctrl+PgUp switch pages from anywhere in the
// window; the rest goes through the dialog keyboard: Tab and Shift+Tab move between the
// controls, and a control that wants the arrow keys keeps them.
bool MainWindow::PreTranslateMessage(MSG& message) {
  // Messages for other top-level windows, such as modal dialogs, are left alone.
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  if (OnWindowKey(message)) {
    return true;
  }
  if (message.message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Ctrl+Tab and Ctrl+PgDn go to the next page; Ctrl+Shift+Tab and Ctrl+PgUp go to the previous
    // one. With two pages, page 0 goes back to (0 + 2 - 1) % 2 = 1.
    if ((message.wParam == VK_TAB && !shift) || message.wParam == VK_NEXT) {
      ShowPage((CurrentPage() + 1) % kPageCount);
      return true;
    }
    if (message.wParam == VK_TAB || message.wParam == VK_PRIOR) {
      ShowPage((CurrentPage() + kPageCount - 1) % kPageCount);
      return true;
    }
  }
  // Ctrl+Z is checked before IsDialogMessageW, which would otherwise take the key.
  if (OnUndoKey(message)) {
    return true;
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

void MainWindow::RememberFocus() {
  const HWND focus = GetFocus();
  // Only this window's children are remembered; focus in another window leaves focus_ unchanged.
  if (focus != nullptr && IsChild(window_, focus)) {
    focus_ = focus;
  }
}

void MainWindow::RestoreFocus() {
  // A remembered control that is now hidden, such as the list of the other page, gives way to the
  // list of the current page.
  if (focus_ != nullptr && IsWindowVisible(focus_)) {
    SetFocus(focus_);
  } else {
    SetFocus(CurrentPage() == kServerPage ? server_list_.hwnd() : account_list_.hwnd());
  }
}

void MainWindow::OnDestroy() {
  KillTimer(window_, IDT_CHECK_TIMER);
  KillTimer(window_, IDT_PROBE_RESULTS);
  // WM_DESTROY reaches the parent before its children are destroyed, so the key filters and the
  // balloon are released while their windows still exist. PostQuitMessage then ends the message
  // loop.
  OnDestroying();
  server_keys_.reset();
  account_keys_.reset();
  balloon_.reset();
  PostQuitMessage(0);
}

void MainWindow::ShowBalloon(std::string_view text) {
  if (balloon_) {
    // A command given from the keyboard anchors the balloon at KeyboardAnchor; otherwise no anchor
    // is passed.
    balloon_->Show(text, keyboard_command_ ? KeyboardAnchor() : std::nullopt);
  }
}

void MainWindow::SetStatusText(StatusPart part, std::string_view text) {
  const std::wstring wide = Widen(text);
  // SB_SETTEXTW copies the text, so the temporary wide string only has to live through this call.
  SendMessageW(status_bar_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(wide.c_str()));
}

int MainWindow::CurrentPage() const {
  return TabCtrl_GetCurSel(tabs_);
}

void MainWindow::ShowPage(int page) {
  const HWND shown = page == kServerPage ? server_list_.hwnd() : account_list_.hwnd();
  const HWND hidden = page == kServerPage ? account_list_.hwnd() : server_list_.hwnd();
  // Focus is tested before the list is hidden, because hiding a focused window moves the focus
  // away and the test would then miss it.
  const bool list_had_focus = GetFocus() == hidden;
  TabCtrl_SetCurSel(tabs_, page);
  ShowWindow(shown, SW_SHOW);
  ShowWindow(hidden, SW_HIDE);
  if (list_had_focus) {
    SetFocus(shown);
  }
}

}  // namespace tarnwick
