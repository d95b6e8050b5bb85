// The clipboard as plain Unicode text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Replaces the clipboard's content with the text; false when the clipboard could not be
// opened or filled (another program holding it).
bool CopyTextToClipboard(HWND owner, std::string_view utf8);

// The clipboard's text; nullopt when it holds none or could not be opened.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace tarnwick
