#pragma once

namespace tarnwick {

class MainWindow;

// The "设置" button: shows "功能设置" modally. The window has no OK or Cancel: closing it
// in any way saves, and the connection options are then reloaded.
void OpenSettingsWindow(MainWindow& window);

}  // namespace tarnwick
