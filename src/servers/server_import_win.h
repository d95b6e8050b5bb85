// The import window "导入": servers from pasted text or from files, shown before anything
// is stored, with a tick for each; "导入" appends the ticked ones to the group on show or
// to a new group in one save, or, for sources that carry groups and "按来源分组导入", to
// one group each named after the source's, one save per group. Modal over its owner;
// closing it stores nothing.
//
// Under the preview: the lines of a paste that are no server ("其他文字..." shows them),
// the labels and columns no rule knows with a field to read each as, and the date the
// servers get whose source names none. A paste is read and previewed at once; the box
// takes its text a part at a time after that. The window can be resized.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "servers/import_fields.h"
#include "servers/import_groups.h"
#include "servers/imported_server.h"
#include "servers/ip_location_state.h"
#include "servers/rdg_servers.h"
#include "servers/rdp_servers.h"
#include "servers/server_commands.h"
#include "servers/server_import.h"
#include "store/account_document.h"
#include "ui/balloon_win.h"
#include "ui/file_dialogs_win.h"
#include "ui/modal_dialog_win.h"
#include "ui/paced_edit_fill_win.h"
#include "ui/resizable_layout_win.h"

namespace tarnwick {

// What the import window uses of the program.
struct ServerImportServices {
  AccountDocument& documents;
  // The pass phrase of the group files, to read the groups a source's groups go to.
  const std::string& pass_phrase;
  const std::string& data_key;
  bool data_key_stored;
  IpLocationState& locator;
  const Clock& clock;
  // The group on show; empty when there is none, and the servers go to a new group.
  std::string group_on_show;
  // After the saves of an import, with the group to show (a new one perhaps) and whether
  // group files were made; also after a save that failed or read a group again.
  std::function<void(const ServerChangeResult& change, const std::string& group,
                     bool groups_created)>
      refill;
  // The main window's balloon, for the message that outlives the window.
  std::function<void(std::string_view)> show_main_balloon;
  // Deciphers the passwords of connection profiles (.rdp).
  ProfilePasswordReader read_profile_password;
  // Deciphers the passwords of group files (.rdg).
  StoredPasswordReader read_stored_password;
  // The system's file dialog for "选择文件...".
  std::function<ChosenFiles(HWND owner)> choose_files = ChooseFilesToImport;
};

// The largest paste and the largest file an import reads.
inline constexpr std::size_t kMostPastedBytes = std::size_t{5} * 1024 * 1024;
inline constexpr std::uintmax_t kMostImportFileBytes = std::uintmax_t{20} * 1024 * 1024;

class ServerImportWindow : private ModalDialog {
 public:
  // text: put in the paste box at the start; files: read at the start.
  ServerImportWindow(const ServerImportServices& services, std::string text,
                     std::vector<std::filesystem::path> files);
  // Shows the servers given, read elsewhere, in the preview.
  ServerImportWindow(const ServerImportServices& services, std::vector<ImportedServer> servers);
  ~ServerImportWindow();

  // True when servers were imported.
  bool ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { ImportTicked(); }
  bool OnCommand(int id, int code) override;
  bool OnNotify(NMHDR& header) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void InitImportWindow();
  void InitBelowPreview();
  void CreatePreviewColumns();
  void ReadPastedText();
  void PasteIntoBox();
  void ReadPaste();
  void ChooseFiles();
  void ReadFiles(std::span<const std::filesystem::path> files);
  void LoadFiles();
  void ShowPreview();
  void ShowSummary();
  void ShowUnknownNames();
  void ShowAssignment();
  void AssignSelectedName();
  void ShowUndated(std::size_t undated);
  void ShowOtherLines() const;
  void FitStateColumn();
  void ProvideCell(NMLVDISPINFOW& info) const;
  void ToggleTicks(std::span<const int> rows);
  void ToggleSelectedTicks();
  void SelectAllRows();
  bool ImportsIntoNewGroup() const;
  bool KeepsSourceGroups() const;
  std::string TargetGroup() const;
  std::string GroupCell(const ImportPreviewRow& row) const;
  const JsonDocument& ServersOf(const std::string& group);
  void ImportTicked();
  void AfterFailedImport(const GroupImportResult& result);
  void ShowImportBalloon(std::string_view text);
  static LRESULT CALLBACK PreviewKeysProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam,
                                          UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK PasteBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR self);

  const ServerImportServices& services_;
  std::string initial_text_;
  std::vector<std::filesystem::path> initial_files_;
  HWND preview_ = nullptr;
  HWND box_ = nullptr;
  std::string pasted_text_;  // the text of the paste box as last read
  ImportedServers pasted_;
  std::vector<std::filesystem::path> files_;
  ImportedServers from_files_;
  std::vector<ImportedServer> given_;  // read elsewhere and handed to the window
  AssignedFields assigned_;            // the fields the user gave the names no rule knows
  std::vector<std::string> unknown_names_;
  std::vector<std::string> other_lines_;
  double undated_expiry_ = 0;  // the date of the servers whose source names none
  std::vector<ImportPreviewRow> rows_;
  std::string paste_problem_;  // the paste could not be read
  std::string files_problem_;  // the files that could not be read
  std::vector<std::string> existing_groups_;
  std::optional<ImportGroupNames> group_names_;        // while the source's groups are kept
  std::map<std::string, JsonDocument> group_servers_;  // the groups read for the preview
  std::unique_ptr<Balloon> balloon_;
  std::optional<ResizableLayout> layout_;
  std::optional<PacedEditFill> box_fill_;
};

}  // namespace tarnwick
