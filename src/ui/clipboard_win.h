// The clipboard as plain Unicode text.
#pragma once

#include <windows.h>

#include <string_view>

namespace tarnwick {

// Replaces the clipboard's content with the text; false when the clipboard could not be
// opened or filled (another program holding it).
bool CopyTextToClipboard(HWND owner, std::string_view utf8);

}  // namespace tarnwick
