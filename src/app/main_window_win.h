// The main window "Tarnwick": the tab control with the server and account lists, the top
// row of controls, the status bar and the check timer. The window owns one object per
// list and control and routes every message to a named member; the window procedure is
// a short switch. Members are defined by topic:
//   main_window_win.cpp              creation, message switch, layout, DPI, status bar
//   main_window_commands_win.cpp     control and menu commands, list notifications
//   main_window_startup_win.cpp      the start-up and shutdown sequences
//   main_window_list_layout_win.cpp  column widths and list colours
//   main_window_watch_win.cpp        register files changed outside are shown anew
//   main_window_conflict_copies_win.cpp  sync tools' conflict copies merged into their groups
//   main_window_version_commands_win.cpp  undo and restore of the register files
//   main_window_keys_win.cpp         the lists' keys and their menus from the keyboard
//   main_window_find_win.cpp         finding a server in every group, or an account
//   main_window_place_win.cpp        the selection and the rows in view kept in a refill
//   main_window_placement_win.cpp    the window's size and position kept between runs
//   main_window_selection_commands_win.cpp  several rows at once: delete, move to a group
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account_list_view_win.h"
#include "accounts/account_transfer_win.h"
#include "app/list_keys.h"
#include "app/list_place.h"
#include "app/passing_note.h"
#include "app/register_watch.h"
#include "app/startup_registers.h"
#include "app/window_placement.h"
#include "connect/client_launch_win.h"
#include "monitor/probe_inbox.h"
#include "servers/group_search_texts.h"
#include "servers/group_selector_win.h"
#include "servers/groups.h"
#include "servers/imported_server.h"
#include "servers/server_list_view_win.h"
#include "store/backup_notice.h"
#include "store/register_change.h"
#include "store/restore_choices.h"
#include "store/save_outcome.h"
#include "store/unreadable_notice.h"
#include "ui/balloon_win.h"
#include "ui/colour_picker_win.h"
#include "ui/gdi_win.h"
#include "ui/key_filter_win.h"

namespace tarnwick {

struct Program;
struct ServerImportServices;

// Told when the group files could not be listed; the group selector keeps its entries.
inline constexpr std::string_view kGroupsNotListedNote =
    "无法读取程序目录中的分组文件列表，分组选择框保持原样";
// Told when a command comes while start-up is still reading the registers.
inline constexpr std::string_view kStillStartingNote = "正在读取数据，请稍候再试";
// Told when a search finds nothing.
inline constexpr std::string_view kNotFoundNote = "未找到";

// Status bar parts.
enum StatusPart { kStatusFixed = 0, kStatusServers = 1, kStatusAccounts = 2, kStatusNotice = 3 };
// Pages of the tab control.
enum Page { kServerPage = 0, kAccountPage = 1, kPageCount = 2 };

class MainWindow {
 public:
  // Posted by probe workers when results wait in the program's probe inbox.
  static constexpr UINT kProbeResultMessage = WM_APP + 1;
  // Posted at start-up when the stored data key failed its check (wparam 0) or a new one
  // could not be stored (wparam 1).
  static constexpr UINT kDataKeyWarningMessage = WM_APP + 2;
  // Posted when the group files could not be listed; the selector kept its entries.
  static constexpr UINT kGroupsNotListedMessage = WM_APP + 3;
  // Posted by the watch of the program directory when register files changed.
  static constexpr UINT kFolderChangedMessage = WM_APP + 4;
  // Posted by start-up's reading thread when the registers are read.
  static constexpr UINT kRegistersReadMessage = WM_APP + 7;
  static constexpr UINT kCheckIntervalMilliseconds = 1000;
  // How often probe results are taken while a pass delivers them.
  static constexpr UINT kProbeResultsMilliseconds = 50;

  explicit MainWindow(Program& program);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window; its creation runs the start-up sequence.
  bool Create(int show);
  // The keyboard of the window, for the message loop: true when the message was handled
  // and must not be dispatched.
  bool PreTranslateMessage(MSG& message);
  HWND hwnd() const { return window_; }
  // True once start-up has filled both lists.
  bool registers_shown() const { return registers_shown_; }

  ServerListView& server_list() { return server_list_; }
  AccountListView& account_list() { return account_list_; }
  const GroupSelector& group_selector() const { return group_selector_; }
  const ColourPicker& back_colour() const { return back_colour_; }
  const ColourPicker& text_colour() const { return text_colour_; }

  // "服务器菜单" and "账号菜单" with the items that act on a row enabled only when the
  // list has a selected row.
  HMENU PrepareServerMenu();
  HMENU PrepareAccountMenu();

  void ShowBalloon(std::string_view text);
  void SetStatusText(StatusPart part, std::string_view text);
  int CurrentPage() const;
  void ShowPage(int page);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // main_window_win.cpp
  bool CreateControls();
  void CreateTopRow();
  void CreateStatusBar();
  void SetStatusParts();
  void ApplyFont();
  void Layout();
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void RememberFocus();
  void RestoreFocus();
  bool OnMeasureItem(MEASUREITEMSTRUCT& measure);
  bool OnDrawItem(const DRAWITEMSTRUCT& draw);
  void OnCheckTimer();
  // A wake-up from the probe inbox, and the timer that takes results until none is left.
  void OnProbeResults();
  void OnProbeResultsTimer();
  void OnDestroy();

  // main_window_commands_win.cpp
  void OnCommand(WORD id, WORD code, HWND control);
  void OnMenuCommand(WORD id);
  LRESULT OnNotify(NMHDR& header);
  LRESULT OnServerListNotify(NMHDR& header);
  LRESULT OnAccountListNotify(NMHDR& header);
  void FillServerList(RowPlace place = RowPlace::kFirstAtTop);
  void FillAccountList(RowPlace place = RowPlace::kFirstAtTop);
  // Until start-up has shown both registers a command that reads or changes one is
  // refused with a note; true then.
  bool RefusedWhileStarting();
  // Tells why a change was not saved.
  void ShowSaveFailure(SaveOutcome outcome);
  // Tells once per run that a save could leave no backup.
  void TellIfBackupFailed();
  // Lists the groups again; when the directory cannot be listed, tells so and keeps the
  // entries.
  void FillGroupSelector();
  // The counts in the status bar, and the notice of an unreadable file.
  void AfterServersShown(const std::string& group, RegisterLoad load);
  void AfterAccountsShown(RegisterLoad load);
  // Shows once that a register file was loaded that a save would not write back whole.
  void TellIfUnreadable(const std::string& file, RegisterLoad load);
  void CreateGroupCommand();
  void RenameGroupCommand();
  void DeleteGroupCommand();
  void ShowFeeStatisticsCommand();
  void TogglePlainDisplay();
  void OpenSettingsWindow();

  // main_window_server_commands_win.cpp
  void ConnectCommand();
  void OpenEditorForAdd();
  void OpenEditorForModify();
  void OpenServerEditor(std::optional<std::size_t> index);
  // before: the place in the list before the change.
  void AfterServersSaved(const RegisterChangeResult& change, const ListPlace& before);
  void AfterServerChange(const RegisterChangeResult& result, const ListPlace& before);
  void CopyServerAddress();
  bool MoveServerCommand(UINT key, int modifiers);
  std::optional<std::size_t> SelectedServer() const;
  std::vector<std::size_t> SelectedServersInView() const;

  // main_window_transfer_win.cpp
  void OpenImportWindow(std::string text, std::vector<std::filesystem::path> files);
  ServerImportServices ImportServicesFor(const std::string& group);
  void AfterServersImported(const RegisterChangeResult& change, const std::string& group,
                            bool groups_created, const ListPlace& before);
  void OpenExportWindow();
  AccountTransferServices AccountTransfer();
  void ImportAccountsCommand();
  void ExportAccountsCommand();
  // Files dropped on the window are opened in the import window.
  void OnFilesDropped(HDROP drop);

  // main_window_account_commands_win.cpp
  void AddAccountCommand();
  void ChangeAccountCommand();
  void OpenAccountEditor(std::optional<std::size_t> index);
  void AfterAccountsSaved(SaveOutcome outcome, const ListPlace& before);
  std::optional<std::size_t> SelectedAccount() const;

  // main_window_selection_commands_win.cpp
  void SelectAllCommand();
  void DeleteServerCommand();
  void DeleteAccountCommand();
  void FillMoveToGroupMenu(HMENU server_menu);
  void MoveToGroupCommand(std::size_t target);
  // main_window_startup_win.cpp
  bool OnCreated();
  void OnRegistersRead();
  void ShowStartupRegisters();
  void OnDestroying();
  bool EstablishKey();
  void OnDataKeyWarning(bool key_not_stored);

  // main_window_placement_win.cpp
  // Where the window opens: as it was left, kept in the work area, or the design place.
  WindowPlacement OpeningPlacement() const;
  WindowPlacement CurrentPlacement() const;

  // main_window_list_layout_win.cpp
  void ApplyListColours();
  void RestoreListLayout();
  void SaveListLayout();

  // main_window_keys_win.cpp
  class KeyboardCommand;
  // A key on a list: true when it chose a command, which then ran.
  bool OnListKey(ListKind list, UINT key, int modifiers, bool pressed);
  void OpenListMenuFromKeyboard(HWND list);
  bool OnWindowKey(const MSG& message);
  // WM_CONTEXTMENU; true when it opened a list's menu.
  bool OnContextMenu(HWND control, LPARAM point);
  std::optional<POINT> KeyboardAnchor() const;

  // main_window_find_win.cpp
  void FindCommand();
  void FindNextCommand();
  void FindFrom(int page, bool after_selection);
  // Reads the groups not on show for the search in the background.
  void ReadGroupsAheadForSearch();

  // main_window_place_win.cpp
  ListPlace ServerPlace(Refill refill) const;
  ListPlace AccountPlace(Refill refill) const;
  // The place once the records deleted (ascending) are gone: the row after them selected.
  ListPlace ServerDeletePlace(std::span<const std::size_t> deleted) const;
  ListPlace AccountDeletePlace(std::span<const std::size_t> deleted) const;
  void RestoreServerPlace(const ListPlace& place);
  void RestoreAccountPlace(const ListPlace& place);
  void RefreshServerList();

  // main_window_watch_win.cpp
  void StartFolderWatch();
  void StopFolderWatch();
  void OnFolderChanged();
  void OnFolderQuiet();
  bool ListGroupsAgain();
  void TakeInGroupChanges(const RegisterChanges& changes, RegisterChanges& unread);
  bool TakeInAccountChanges();
  void ReloadShownGroup();
  void ReloadAccounts();
  void ShowPassingNote(std::string text);
  VanishedChoice AskWhenRegisterVanished(const VanishedRegister& vanished);

  // main_window_conflict_copies_win.cpp
  void LookAtConflictCopies();
  bool OfferConflictCopy(const ConflictCopy& copy);
  bool MergeConflictCopy(const std::string& group, std::vector<ImportedServer> servers);
  bool MoveConflictCopyAside(const ConflictCopy& copy);

  // main_window_version_commands_win.cpp
  std::optional<std::filesystem::path> ShownGroupFile() const;
  bool CanUndoServers() const;
  bool CanUndoAccounts() const;
  bool OnUndoKey(const MSG& message);
  void UndoServersCommand();
  void UndoAccountsCommand();
  void RestoreServersCommand();
  void RestoreAccountsCommand();
  void RunRestoreWindow(std::vector<RestoreChoice> choices, std::size_t shown);
  void AfterRestore(const RestoreChoice& restored);

  Program& program_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  UniqueFont font_;
  UniqueMenu menus_;               // "服务器菜单" (0) and "账号菜单" (1)
  HWND tabs_ = nullptr;            // 选择夹1
  ServerListView server_list_;     // 远程桌面列表
  AccountListView account_list_;   // 账号管理列表
  GroupSelector group_selector_;   // 分组选择框
  HWND new_group_ = nullptr;       // 按钮3
  HWND fee_statistics_ = nullptr;  // 按钮2
  HWND plain_display_ = nullptr;   // 服务器明文
  ColourPicker back_colour_;       // 颜色选择器1
  ColourPicker text_colour_;       // 颜色选择器2
  HWND settings_ = nullptr;        // 按钮1
  HWND status_bar_ = nullptr;      // 状态条
  std::unique_ptr<Balloon> balloon_;
  UnreadableNotice unreadable_notice_;
  BackupNotice backup_notice_;
  // Start-up's reading of the registers, and whether the steps after it started are done.
  StartupReading startup_reading_;
  bool startup_steps_done_ = false;
  // Set when start-up has shown both registers.
  bool registers_shown_ = false;
  // Set when start-up ended the run at the master password: nothing is saved on closing.
  bool run_refused_ = false;
  // The control that gets the focus when the window is activated again.
  HWND focus_ = nullptr;
  // The keys of the lists (see list_keys.h); Up and Down move the selected server.
  std::unique_ptr<KeyFilter> server_keys_;
  std::unique_ptr<KeyFilter> account_keys_;
  // Set while a command chosen from the keyboard runs: its balloons point at the focus.
  bool keyboard_command_ = false;
  // The text last searched for on each page, for "查找下一个".
  std::string find_text_[kPageCount];
  GroupSearchTexts group_search_texts_;
  // The groups "移动到分组" lists, in the order of their menu entries.
  std::vector<std::string> move_targets_;
  RegisterWatch register_watch_;
  // The note of a list read again for a change made outside (see passing_note.h).
  PassingNote passing_note_;
  // The remote-desktop clients started, until each has read its profile.
  ClientLaunches client_launches_;
};

}  // namespace tarnwick
