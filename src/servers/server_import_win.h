// The import window "导入": servers from pasted text or from files, shown before anything
// is stored, with a tick for each; "导入" appends the ticked ones to the group on show or
// to a new group in one save. Modal over its owner; closing it stores nothing.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "servers/imported_server.h"
#include "servers/ip_location_state.h"
#include "servers/rdp_servers.h"
#include "servers/server_commands.h"
#include "servers/server_import.h"
#include "store/account_document.h"
#include "ui/balloon_win.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

// What the import window uses of the program.
struct ServerImportServices {
  AccountDocument& documents;
  const std::string& data_key;
  bool data_key_stored;
  IpLocationState& locator;
  const Clock& clock;
  // The group on show; empty when there is none, and the servers go to a new group.
  std::string group_on_show;
  // After a save into group (a new one perhaps), or a save that read the group again.
  std::function<void(const ServerChangeResult& change, const std::string& group)> refill;
  // The main window's balloon, for the message that outlives the window.
  std::function<void(std::string_view)> show_main_balloon;
  // Deciphers the passwords of connection profiles (.rdp).
  ProfilePasswordReader read_profile_password;
};

// The largest paste and the largest file an import reads.
inline constexpr std::size_t kMostPastedBytes = 5 * 1024 * 1024;
inline constexpr std::uintmax_t kMostImportFileBytes = 20 * 1024 * 1024;

class ServerImportWindow : private ModalDialog {
 public:
  // text: put in the paste box at the start; files: read at the start.
  ServerImportWindow(const ServerImportServices& services, std::string text,
                     std::vector<std::filesystem::path> files);
  ~ServerImportWindow();

  void ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { ImportTicked(); }
  bool OnCommand(int id, int code) override;
  bool OnNotify(NMHDR& header) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void InitImportWindow();
  void CreatePreviewColumns();
  void ReadPastedText();
  void ChooseFiles();
  void ReadFiles(std::span<const std::filesystem::path> files);
  void ShowPreview();
  void ShowSummary();
  void ProvideCell(NMLVDISPINFOW& info) const;
  void ToggleTicks(std::span<const int> rows);
  void ToggleSelectedTicks();
  void SelectAllRows();
  bool ImportsIntoNewGroup() const;
  void ImportTicked();
  void ShowImportBalloon(std::string_view text);
  static LRESULT CALLBACK PreviewKeysProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam,
                                          UINT_PTR id, DWORD_PTR self);

  const ServerImportServices& services_;
  std::string initial_text_;
  std::vector<std::filesystem::path> initial_files_;
  HWND preview_ = nullptr;
  std::vector<ImportedServer> pasted_;
  std::vector<ImportedServer> from_files_;
  std::vector<ImportPreviewRow> rows_;
  std::string read_problem_;  // the last paste or file that could not be read
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
