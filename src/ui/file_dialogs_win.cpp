#include "ui/file_dialogs_win.h"

#include <commdlg.h>

namespace tarnwick {
namespace {

constexpr wchar_t kCsvFilter[] = L"CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";

// The dialog's settings for a CSV file, the chosen path going into buffer.
OPENFILENAMEW CsvFileDialog(HWND owner, std::wstring& buffer, const wchar_t* title, DWORD flags) {
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kCsvFilter;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrTitle = title;
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | flags;
  return dialog;
}

}  // namespace

std::optional<std::filesystem::path> ChooseCsvFileToWrite(HWND owner,
                                                          const std::wstring& suggested) {
  std::wstring buffer = suggested;
  buffer.resize(MAX_PATH * 4, L'\0');
  OPENFILENAMEW save =
      CsvFileDialog(owner, buffer, L"导出到文件", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  save.lpstrDefExt = L"csv";
  if (!GetSaveFileNameW(&save)) {
    return std::nullopt;
  }
  return std::filesystem::path(buffer.c_str());
}

std::optional<std::filesystem::path> ChooseCsvFileToRead(HWND owner) {
  std::wstring buffer(MAX_PATH * 4, L'\0');
  OPENFILENAMEW open = CsvFileDialog(owner, buffer, L"选择要导入的文件", OFN_FILEMUSTEXIST);
  if (!GetOpenFileNameW(&open)) {
    return std::nullopt;
  }
  return std::filesystem::path(buffer.c_str());
}

}  // namespace tarnwick
