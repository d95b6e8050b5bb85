// The settings window "功能设置": the connection options and the probe mode. The window
// has no OK or Cancel: closing it in any way saves.
#pragma once

#include <windows.h>

#include <functional>

#include "store/connection_options.h"
#include "store/settings_file.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

class SettingsWindow : private ModalDialog {
 public:
  // Receives the options each time the window reads them from the file: when it opens
  // and after it has saved.
  using OptionsLoaded = std::function<void(const ConnectionSettings&)>;

  SettingsWindow(const SettingsFile& settings, OptionsLoaded options_loaded);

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
  bool saved_ = true;
};

}  // namespace tarnwick
