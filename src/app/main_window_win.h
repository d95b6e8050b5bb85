// The main window "Tarnwick": the tab control with the server and account lists, the top
// row of controls, the status bar and the check timer. The window procedure is a short
// switch; each event goes to the named operation that handles it.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "ui/balloon_win.h"
#include "ui/colour_picker_win.h"
#include "ui/gdi_win.h"
#include "ui/list_colouring_win.h"

namespace tarnwick {

struct Program;

struct MainWindowControls {
  HWND tabs = nullptr;            // 选择夹1
  HWND server_list = nullptr;     // 远程桌面列表
  HWND account_list = nullptr;    // 账号管理列表
  HWND group_selector = nullptr;  // 分组选择框
  HWND new_group = nullptr;       // 按钮3
  HWND fee_statistics = nullptr;  // 按钮2
  HWND plain_display = nullptr;   // 服务器明文
  HWND settings = nullptr;        // 按钮1
  HWND status_bar = nullptr;      // 状态条
  ColourPicker back_colour;       // 颜色选择器1
  ColourPicker text_colour;       // 颜色选择器2
};

// Status bar parts.
enum StatusPart { kStatusFixed = 0, kStatusServers = 1, kStatusAccounts = 2, kStatusNotice = 3 };
// Pages of the tab control.
enum Page { kServerPage = 0, kAccountPage = 1 };

class MainWindow {
 public:
  // Posted by probe workers: lparam owns a ProbeMessage.
  static constexpr UINT kProbeResultMessage = WM_APP + 1;
  // Posted at start-up when the stored data key failed its check.
  static constexpr UINT kDataKeyWarningMessage = WM_APP + 2;
  static constexpr UINT kCheckIntervalMilliseconds = 1000;

  explicit MainWindow(Program& program);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window; its creation runs the start-up sequence.
  bool Create(int show);
  HWND hwnd() const { return window_; }
  Program& program() { return program_; }
  MainWindowControls& controls() { return controls_; }
  ListColouring& server_colouring() { return server_colouring_; }
  ListColouring& account_colouring() { return account_colouring_; }
  UINT dpi() const { return dpi_; }
  // The menu resource whose sub-menus are "服务器菜单" (0) and "账号菜单" (1).
  HMENU menus() const { return menus_.get(); }

  void ShowBalloon(std::string_view text);
  void SetStatusText(StatusPart part, std::string_view text);
  std::wstring StatusText(StatusPart part) const;
  int CurrentPage() const;
  void ShowPage(int page);
  bool PlainDisplay() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  bool CreateControls();
  void CreateTopRow();
  void CreateStatusBar();
  void SetStatusParts();
  void ApplyFont();
  void Layout();
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnCommand(WORD id, WORD code, HWND control);
  void OnMenuCommand(WORD id);
  LRESULT OnNotify(const NMHDR& header);
  void OnTimer();
  void OnDestroy();

  Program& program_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  MainWindowControls controls_;
  UniqueFont font_;
  UniqueMenu menus_;
  ListColouring server_colouring_;
  ListColouring account_colouring_;
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
