// The start-up and shutdown sequences of the main window, in their fixed order.
#pragma once

namespace tarnwick {

class MainWindow;

void OnMainWindowCreated(MainWindow& window);
void OnMainWindowDestroying(MainWindow& window);

// The warning shown once, after the window has appeared, when the stored data key failed
// its check.
inline constexpr wchar_t kDataKeyWarning[] = L"数据密钥校验失败，已保存的密码将无法解密！";

}  // namespace tarnwick
