// Small helpers for the controls of dialogs: texts as UTF-8, and password boxes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tarnwick {

std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, std::string_view utf8);

// A password box shows its text in clear or as one asterisk per character.
void ShowPasswordInClear(HWND dialog, int id, bool clear);

// Moves the focus to the control and selects its text, as Tab does.
void FocusControl(HWND dialog, int id);

}  // namespace tarnwick
