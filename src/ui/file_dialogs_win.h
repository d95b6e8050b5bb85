// The system's file dialogs for the files the program reads and writes for the user.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// "save as" for a CSV file, titled "导出到文件", suggesting a file name; nullopt when the
// user cancels.
std::optional<std::filesystem::path> ChooseCsvFileToWrite(HWND owner,
                                                          const std::wstring& suggested);

// "open" for one CSV file, titled "选择要导入的文件"; nullopt when the user cancels.
std::optional<std::filesystem::path> ChooseCsvFileToRead(HWND owner);

struct ChosenFiles {
  std::vector<std::filesystem::path> files;  // none when the user cancels
  bool too_many = false;                     // the names chosen did not fit: nothing was chosen
};

// "open" for one or more files to import servers from (CSV, text, connection profiles,
// .rdg group files), titled "选择要导入的文件".
ChosenFiles ChooseFilesToImport(HWND owner);

}  // namespace tarnwick
