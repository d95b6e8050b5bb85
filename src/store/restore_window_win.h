// The restore window "恢复": the versions kept in 备份 of a register file, each with its
// time, its records and what restoring it would change in the current file, and the
// records it would change. The window only chooses: "恢复" (Enter) asks for
// confirmation and closes with the version chosen; the caller puts it in place.
#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/backup_versions.h"
#include "store/restore_choices.h"
#include "store/version_rows.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

struct RestoreWindowInput {
  std::filesystem::path program_directory;
  std::string pass_phrase;  // the group-file cipher's
  // The files offered, and the one shown first.
  std::vector<RestoreChoice> choices;
  std::size_t shown = 0;
};

struct ChosenVersion {
  RestoreChoice choice;
  BackupVersion version;
};

class RestoreWindow : private ModalDialog {
 public:
  explicit RestoreWindow(RestoreWindowInput input);

  // Shows the window over owner; the version to restore, or nullopt when it was closed
  // without one.
  std::optional<ChosenVersion> ShowModal(HWND owner);

 private:
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCreated();
  // Lists the versions of the file chosen in the selector.
  void ShowChoice();
  // Lists the records the selected version would change.
  void ShowChanges();
  void OnRestore();
  std::optional<std::size_t> SelectedVersion() const;

  RestoreWindowInput input_;
  std::size_t choice_ = 0;
  std::vector<VersionRow> rows_;
  std::optional<ChosenVersion> chosen_;
};

}  // namespace tarnwick
