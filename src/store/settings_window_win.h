// The settings window "功能设置": the connection options and the probe mode. The window
// has no OK or Cancel: closing it in any way saves.
#pragma once

#include <windows.h>

#include <functional>

#include "store/connection_options.h"
#include "store/settings_file.h"

namespace tarnwick {

class SettingsWindow {
 public:
  // Receives the options each time the window reads them from the file: when it opens
  // and after it has saved.
  using OptionsLoaded = std::function<void(const ConnectionSettings&)>;

  SettingsWindow(const SettingsFile& settings, OptionsLoaded options_loaded);
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;

  // Shows the window over owner and returns when it has been closed: false when what it
  // held could not be written to the settings file.
  bool ShowModal(HWND owner);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR HandleMessage(UINT message, WPARAM wparam);
  void OnCreated();
  void OnDestroying();
  ConnectionSettings LoadOptions();

  const SettingsFile& settings_;
  OptionsLoaded options_loaded_;
  HWND dialog_ = nullptr;
  bool saved_ = true;
};

}  // namespace tarnwick
