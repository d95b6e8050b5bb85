// The main window's import of servers: the import window over the group on show, and the
// lists after it.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "servers/server_import_win.h"

namespace tarnwick {

void MainWindow::OpenImportWindow(std::string text, std::vector<std::filesystem::path> files) {
  const ServerImportServices services{
      program_.documents,
      program_.data_key,
      program_.data_key_stored,
      program_.ip_location,
      *program_.clock,
      group_selector_.Selected(),
      [this](const ServerChangeResult& change, const std::string& group) {
        AfterServersImported(change, group);
      },
      [this](std::string_view message) { ShowBalloon(message); }};
  ServerImportWindow window(services, std::move(text), std::move(files));
  window.ShowModal(window_);
}

// A new group is listed and shown; the group on show is refilled as after any save.
void MainWindow::AfterServersImported(const RegisterChangeResult& change,
                                      const std::string& group) {
  if (group == group_selector_.Selected()) {
    AfterServersSaved(change);
    return;
  }
  FillGroupSelector();
  group_selector_.Select(group);
  FillServerList();
}

}  // namespace tarnwick
