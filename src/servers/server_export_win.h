// The export window "导出服务器": the group on show or every group, with or without the
// passwords, written as CSV to a file the user picks. Modal over its owner.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/balloon_win.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

struct ServerExportServices {
  std::filesystem::path program_directory;
  std::string pass_phrase;  // of the group files
  const std::string& data_key;
  std::string group_on_show;
  // The main window's balloon, for the message that outlives the window.
  std::function<void(std::string_view)> show_main_balloon;
  // Asks where to write, suggesting a file name; nullopt when the user cancels.
  std::function<std::optional<std::filesystem::path>(HWND owner, const std::wstring& suggested)>
      choose_file;
};

class ServerExportWindow : private ModalDialog {
 public:
  explicit ServerExportWindow(const ServerExportServices& services);
  ~ServerExportWindow();

  void ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { Export(); }
  bool OnCommand(int id, int code) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void InitExportWindow();
  void Export();
  void ShowExportBalloon(std::string_view text);

  const ServerExportServices& services_;
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
