// A modal input box: a prompt, one line of text, OK and Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The entered text, or nullopt when the user cancelled.
std::optional<std::string> AskText(HWND owner, std::string_view title, std::string_view prompt,
                                   std::string_view initial_text = {});

}  // namespace tarnwick
