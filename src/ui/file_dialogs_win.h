// The system's file dialogs for the files the program reads and writes for the user.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tarnwick {

// "save as" for a CSV file, titled "导出到文件", suggesting a file name; nullopt when the
// user cancels.
std::optional<std::filesystem::path> ChooseCsvFileToWrite(HWND owner,
                                                          const std::wstring& suggested);

// "open" for one CSV file, titled "选择要导入的文件"; nullopt when the user cancels.
std::optional<std::filesystem::path> ChooseCsvFileToRead(HWND owner);

}  // namespace tarnwick
