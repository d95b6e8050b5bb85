// The settings window "功能设置": the connection options and the probe mode, and the
// master password (see master_password_group_win.h). The window has no OK or Cancel:
// closing it in any way saves the options; the master password is saved by its own
// windows.
#pragma once

#include <windows.h>

#include <functional>

#include "store/connection_options.h"
#include "store/master_password_group_win.h"
#include "store/settings_file.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

class SettingsWindow : private ModalDialog {
 public:
  // Receives the options each time the window reads them from the file: when it opens
  // and after it has saved.
  using OptionsLoaded = std::function<void(const ConnectionSettings&)>;

  SettingsWindow(const SettingsFile& settings, OptionsLoaded options_loaded,
                 MasterPasswordAccess master_password);

  // Shows the window over owner and returns when it has been closed: false when what it
  // held could not be written to the settings file.
  bool ShowModal(HWND owner);

 private:
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCreated();
  void OnDestroying();
  ConnectionSettings LoadOptions();

  const SettingsFile& settings_;
  OptionsLoaded options_loaded_;
  MasterPasswordGroup master_password_;
  bool saved_ = true;
};

}  // namespace tarnwick
