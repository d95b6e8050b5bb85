/*
 * Runs the export dialog. LoadGroups reads each chosen group from its file through a separate
 * AccountDocument. Export asks for a destination only after every group has loaded, builds the CSV
 * with ExportServersCsv, writes it atomically, then closes the dialog and reports on the main
 * window's balloon. The balloon exists from OnInit until WM_DESTROY, and ShowExportBalloon does
 * nothing outside that span.
 */
#include "servers/server_export_win.h"

#include <optional>
#include <vector>

#include "servers/groups.h"
#include "servers/server_export.h"
#include "servers/server_resources.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/record_operations.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr std::string_view kPasswordsInClearWarning =
    "导出的文件中密码是明文，任何拿到这个文件的人都能看到";

struct LoadedGroup {
  std::string name;
  JsonDocument servers;
};

// The groups to export, each read from its file; nullopt when one cannot be read.
std::optional<std::vector<LoadedGroup>> LoadGroups(const ServerExportServices& services, bool all) {
  // The default list holds only the group on show. When all is set, the listed names replace it
  // entirely.
  std::vector<std::string> names = {services.group_on_show};
  if (all) {
    auto listed = ListGroupNames(services.program_directory);
    if (!listed) {
      return std::nullopt;
    }
    names = std::move(*listed);
  }
  std::vector<LoadedGroup> groups;
  for (const std::string& name : names) {
    // A fresh reader for each group leaves the caller's document untouched. A busy or unreadable
    // group aborts the whole export, while any other load result is exported with whatever servers
    // the reader holds.
    AccountDocument reader(services.program_directory, services.pass_phrase);
    const RegisterLoad load = reader.LoadServerGroup(name);
    if (load == RegisterLoad::kUnreadable || load == RegisterLoad::kInUse) {
      return std::nullopt;
    }
    groups.push_back({name, reader.servers()});
  }
  return groups;
}

}  // namespace

ServerExportWindow::ServerExportWindow(const ServerExportServices& services)
    : services_(services) {}

ServerExportWindow::~ServerExportWindow() = default;

void ServerExportWindow::ShowModal(HWND owner) {
  RunModal(owner, IDD_SERVER_EXPORT);
}

bool ServerExportWindow::OnInit() {
  InitExportWindow();
  return true;
}

bool ServerExportWindow::OnCommand(int id, int code) {
  // The warning appears only when a click leaves the box ticked, not when it clears it. Every
  // event from that box counts as handled.
  if (id == IDC_EXPORT_PASSWORDS && code == BN_CLICKED &&
      IsDlgButtonChecked(dialog(), IDC_EXPORT_PASSWORDS) == BST_CHECKED) {
    ShowExportBalloon(kPasswordsInClearWarning);
  }
  return id == IDC_EXPORT_PASSWORDS;
}

INT_PTR ServerExportWindow::OnOtherMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_DESTROY) {
    // Once the balloon is cleared here, later ShowExportBalloon calls do nothing.
    balloon_.reset();
  }
  return FALSE;
}

void ServerExportWindow::InitExportWindow() {
  balloon_ = std::make_unique<Balloon>(dialog());
  SetDlgItemTextW(dialog(), IDC_EXPORT_CURRENT,
                  Widen("当前分组: " + services_.group_on_show).c_str());
  // The current group is preselected, and the all-groups button is the other end of the radio
  // range.
  CheckRadioButton(dialog(), IDC_EXPORT_CURRENT, IDC_EXPORT_ALL, IDC_EXPORT_CURRENT);
}

void ServerExportWindow::Export() {
  const bool all = IsDlgButtonChecked(dialog(), IDC_EXPORT_ALL) == BST_CHECKED;
  const bool passwords = IsDlgButtonChecked(dialog(), IDC_EXPORT_PASSWORDS) == BST_CHECKED;
  // Groups load before the file chooser opens, so an unreadable group fails without asking for a
  // file.
  const std::optional<std::vector<LoadedGroup>> groups = LoadGroups(services_, all);
  if (!groups) {
    ShowExportBalloon("分组文件无法读取，未导出");
    return;
  }
  const std::optional<std::filesystem::path> file = services_.choose_file(
      dialog(), all ? L"全部服务器.csv" : Widen(services_.group_on_show + ".csv"));
  if (!file) {
    return;
  }
  std::vector<GroupToExport> parts;
  // The count comes from the loaded documents, so the final message gives the number of servers
  // written across all groups.
  std::size_t servers = 0;
  for (const LoadedGroup& group : *groups) {
    parts.push_back({group.name, group.servers});
    servers += RecordCount(group.servers);
  }
  // The braces fill group_column, include_passwords and data_key in that order, so the group
  // column appears exactly when every group is exported.
  const std::string csv = ExportServersCsv(parts, {all, passwords, services_.data_key});
  if (!WriteFileAtomically(*file, csv)) {
    ShowExportBalloon("导出失败，文件无法写入");
    return;
  }
  // The dialog is ended first, and the success message goes to the main window's balloon, which
  // outlives this window.
  EndDialog(dialog(), IDOK);
  services_.show_main_balloon("已导出 " + std::to_string(servers) + " 台服务器到 " +
                              PathToUtf8(file->filename()));
}

void ServerExportWindow::ShowExportBalloon(std::string_view text) {
  if (balloon_) {
    balloon_->Show(text);
  }
}

}  // namespace tarnwick
