#include "app/main_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include "accounts/account_list_win.h"
#include "app/list_appearance_win.h"
#include "app/main_layout.h"
#include "app/resource.h"
#include "app/startup_win.h"
#include "monitor/check_timer_win.h"
#include "monitor/fee_statistics_win.h"
#include "servers/group_selector_win.h"
#include "servers/server_list_win.h"
#include "store/settings_window_win.h"
#include "ui/list_view_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr wchar_t kWindowClass[] = L"TarnwickMainWindow";
constexpr wchar_t kStatusFixedText[] = L"Tarnwick";
constexpr wchar_t kStatusFixedTip[] = L"Tarnwick 1.0：远程服务器与账号管理";
constexpr int kDesignLeft = 50;
constexpr int kDesignTop = 50;
constexpr int kStatusPartWidths[] = {100, 200, 200, 300};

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
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kWindowClass;
    return RegisterClassExW(&window_class) != 0;
  }();
  return registered;
}

}  // namespace

MainWindow::MainWindow(Program& program) : program_(program) {}

MainWindow::~MainWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

bool MainWindow::Create(int show) {
  if (!RegisterWindowClass(WindowProc)) {
    return false;
  }
  dpi_ = GetDpiForSystem();
  RECT frame{0, 0, ScaleToDpi(kDesignClientWidth, static_cast<int>(dpi_)),
             ScaleToDpi(kDesignClientHeight + 22, static_cast<int>(dpi_))};
  AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi_);
  window_ =
      CreateWindowExW(0, kWindowClass, L"Tarnwick", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      ScaleToDpi(kDesignLeft, static_cast<int>(dpi_)),
                      ScaleToDpi(kDesignTop, static_cast<int>(dpi_)), frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    return false;
  }
  ShowWindow(window_, show);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  const LRESULT result = self->HandleMessage(message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  return result;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      dpi_ = GetDpiForWindow(window_);
      if (!CreateControls()) {
        return -1;
      }
      Layout();
      OnMainWindowCreated(*this);
      SetTimer(window_, IDT_CHECK_TIMER, kCheckIntervalMilliseconds, nullptr);
      return 0;
    case WM_SIZE:
      SendMessageW(controls_.status_bar, WM_SIZE, 0, 0);
      Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize =
          POINT{ScaleToDpi(480, static_cast<int>(dpi_)), ScaleToDpi(240, static_cast<int>(dpi_))};
      return 0;
    }
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_MEASUREITEM: {
      auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (measure.CtlType == ODT_COMBOBOX) {
        controls_.back_colour.OnMeasureItem(measure);
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (draw.CtlID == IDC_BACK_COLOUR) {
        controls_.back_colour.OnDrawItem(draw);
        return TRUE;
      }
      if (draw.CtlID == IDC_TEXT_COLOUR) {
        controls_.text_colour.OnDrawItem(draw);
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      if (wparam == IDT_CHECK_TIMER) {
        OnTimer();
        return 0;
      }
      break;
    case kProbeResultMessage:
      OnProbeResult(*this, lparam);
      return 0;
    case kDataKeyWarningMessage:
      MessageBoxW(window_, kDataKeyWarning, L"Tarnwick", MB_OK | MB_ICONWARNING);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

bool MainWindow::CreateControls() {
  controls_.tabs = CreateChild(window_, WC_TABCONTROLW, nullptr, WS_CLIPSIBLINGS, IDC_TABS);
  const wchar_t* page_titles[] = {L"服务器管理", L"账号管理"};
  for (int page = 0; page < 2; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(page_titles[page]);
    TabCtrl_InsertItem(controls_.tabs, page, &item);
  }
  controls_.server_list = CreateReportList(window_, IDC_SERVER_LIST, kServerColumns, dpi_);
  controls_.account_list = CreateReportList(window_, IDC_ACCOUNT_LIST, kAccountColumns, dpi_);
  menus_.reset(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LIST_MENUS)));
  SetUpServerList(*this);
  CreateTopRow();
  CreateStatusBar();
  balloon_ = std::make_unique<Balloon>(window_);
  // The lists and the top row lie over the tab control and must paint above it.
  SetWindowPos(controls_.tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
  ShowPage(kServerPage);
  return menus_ != nullptr && controls_.tabs != nullptr && controls_.server_list != nullptr &&
         controls_.account_list != nullptr && controls_.status_bar != nullptr;
}

void MainWindow::CreateTopRow() {
  controls_.group_selector =
      CreateChild(window_, WC_COMBOBOXW, nullptr, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                  IDC_GROUP_SELECTOR);
  controls_.new_group =
      CreateChild(window_, WC_BUTTONW, L"新建分组", WS_TABSTOP | BS_PUSHBUTTON, IDC_NEW_GROUP);
  controls_.fee_statistics =
      CreateChild(window_, WC_BUTTONW, L"费用统计", WS_TABSTOP | BS_PUSHBUTTON, IDC_FEE_STATISTICS);
  controls_.plain_display =
      CreateChild(window_, WC_BUTTONW, L"明", WS_TABSTOP | BS_AUTOCHECKBOX, IDC_PLAIN_DISPLAY);
  controls_.back_colour.Create(window_, IDC_BACK_COLOUR, RECT{});
  controls_.text_colour.Create(window_, IDC_TEXT_COLOUR, RECT{});
  controls_.settings =
      CreateChild(window_, WC_BUTTONW, L"设置", WS_TABSTOP | BS_PUSHBUTTON, IDC_SETTINGS);
}

void MainWindow::CreateStatusBar() {
  controls_.status_bar = CreateChild(window_, STATUSCLASSNAMEW, nullptr,
                                     SBARS_SIZEGRIP | SBARS_TOOLTIPS, IDC_STATUS_BAR);
  if (controls_.status_bar == nullptr) {
    return;
  }
  SetStatusParts();
  SendMessageW(controls_.status_bar, SB_SETTEXTW, kStatusFixed,
               reinterpret_cast<LPARAM>(kStatusFixedText));
  SendMessageW(controls_.status_bar, SB_SETTIPTEXTW, kStatusFixed,
               reinterpret_cast<LPARAM>(kStatusFixedTip));
  SetStatusText(kStatusServers, "服务器数量");
  SetStatusText(kStatusAccounts, "账号数量");
}

void MainWindow::SetStatusParts() {
  int right = 0;
  int edges[std::size(kStatusPartWidths)];
  for (std::size_t part = 0; part < std::size(kStatusPartWidths); ++part) {
    right += ScaleToDpi(kStatusPartWidths[part], static_cast<int>(dpi_));
    edges[part] = part + 1 == std::size(kStatusPartWidths) ? -1 : right;
  }
  SendMessageW(controls_.status_bar, SB_SETPARTS, std::size(edges),
               reinterpret_cast<LPARAM>(edges));
}

void MainWindow::ApplyFont() {
  font_ = CreateMessageFont(dpi_);
  for (HWND control : {controls_.tabs, controls_.server_list, controls_.account_list,
                       controls_.group_selector, controls_.new_group, controls_.fee_statistics,
                       controls_.plain_display, controls_.back_colour.hwnd(),
                       controls_.text_colour.hwnd(), controls_.settings, controls_.status_bar}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
  SetStatusParts();
  const int dpi = static_cast<int>(dpi_);
  // The drop-down lists of the top row are exactly one design row high.
  const int row = ScaleToDpi(kDesignRowHeight, dpi);
  for (HWND combo :
       {controls_.group_selector, controls_.back_colour.hwnd(), controls_.text_colour.hwnd()}) {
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
  GetWindowRect(controls_.status_bar, &status);
  const int status_height = status.bottom - status.top;
  RECT strip{0, 0, client.right, client.bottom - status_height};
  TabCtrl_AdjustRect(controls_.tabs, FALSE, &strip);
  const int dpi = static_cast<int>(dpi_);
  const MainLayout layout =
      ComputeMainLayout(client.right, client.bottom - status_height,
                        std::max<int>(strip.top - ScaleToDpi(2, dpi), 0), dpi);
  Place(controls_.tabs, layout.tabs);
  Place(controls_.server_list, layout.lists);
  Place(controls_.account_list, layout.lists);
  Place(controls_.group_selector,
        Bounds{layout.group_selector.left, 0, layout.group_selector.width, ScaleToDpi(300, dpi)});
  Place(controls_.new_group, layout.new_group);
  Place(controls_.fee_statistics, layout.fee_statistics);
  Place(controls_.plain_display, layout.plain_display);
  Place(controls_.back_colour.hwnd(),
        Bounds{layout.back_colour.left, 0, layout.back_colour.width, ScaleToDpi(300, dpi)});
  Place(controls_.text_colour.hwnd(),
        Bounds{layout.text_colour.left, 0, layout.text_colour.width, ScaleToDpi(300, dpi)});
  Place(controls_.settings, layout.settings);
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyFont();
  Layout();
}

void MainWindow::OnCommand(WORD id, WORD code, HWND control) {
  if (control == nullptr) {
    OnMenuCommand(id);
    return;
  }
  switch (id) {
    case IDC_GROUP_SELECTOR:
      if (code == CBN_SELCHANGE) {
        FillServerList(*this);
      }
      break;
    case IDC_NEW_GROUP:
      CreateGroup(*this);
      break;
    case IDC_FEE_STATISTICS:
      ShowFeeStatistics(*this);
      break;
    case IDC_PLAIN_DISPLAY:
      if (code == BN_CLICKED) {
        TogglePlainDisplay(*this);
      }
      break;
    case IDC_BACK_COLOUR:
      if (controls_.back_colour.OnCommand(code)) {
        ApplyListColours(*this);
      }
      break;
    case IDC_TEXT_COLOUR:
      if (controls_.text_colour.OnCommand(code)) {
        ApplyListColours(*this);
      }
      break;
    case IDC_SETTINGS:
      OpenSettingsWindow(*this);
      break;
    default:
      break;
  }
}

void MainWindow::OnMenuCommand(WORD id) {
  switch (id) {
    case IDM_REFRESH_LIST:
      FillServerList(*this);
      break;
    default:
      break;
  }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == controls_.tabs && header.code == TCN_SELCHANGE) {
    ShowPage(TabCtrl_GetCurSel(controls_.tabs));
    return 0;
  }
  if (header.hwndFrom == controls_.server_list) {
    if (header.code == LVN_GETDISPINFOW) {
      ServerListDisplayInfo(*this, *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
    } else if (header.code == NM_RCLICK) {
      ShowServerMenu(*this);
    }
    return 0;
  }
  if (header.hwndFrom == controls_.account_list) {
    if (header.code == LVN_GETDISPINFOW) {
      AccountListDisplayInfo(*this, *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
    } else if (header.code == NM_RCLICK) {
      ShowAccountMenu(*this);
    }
    return 0;
  }
  return 0;
}

void MainWindow::OnTimer() {
  ProbeDuty(*this);
  OnCheckTimer(*this);
}

void MainWindow::OnDestroy() {
  KillTimer(window_, IDT_CHECK_TIMER);
  OnMainWindowDestroying(*this);
  balloon_.reset();
  server_colouring_.UnhookParent();
  account_colouring_.UnhookParent();
  PostQuitMessage(0);
}

void MainWindow::ShowBalloon(std::string_view text) {
  if (balloon_) {
    balloon_->Show(text);
  }
}

void MainWindow::SetStatusText(StatusPart part, std::string_view text) {
  const std::wstring wide = Widen(text);
  SendMessageW(controls_.status_bar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::wstring MainWindow::StatusText(StatusPart part) const {
  const auto length = LOWORD(SendMessageW(controls_.status_bar, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(controls_.status_bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

int MainWindow::CurrentPage() const {
  return TabCtrl_GetCurSel(controls_.tabs);
}

void MainWindow::ShowPage(int page) {
  TabCtrl_SetCurSel(controls_.tabs, page);
  ShowWindow(controls_.server_list, page == kServerPage ? SW_SHOW : SW_HIDE);
  ShowWindow(controls_.account_list, page == kAccountPage ? SW_SHOW : SW_HIDE);
}

bool MainWindow::PlainDisplay() const {
  return SendMessageW(controls_.plain_display, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace tarnwick
