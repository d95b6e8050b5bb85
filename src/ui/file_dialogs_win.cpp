#include "ui/file_dialogs_win.h"

#include <commdlg.h>

namespace tarnwick {
namespace {

constexpr wchar_t kCsvFilter[] = L"CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";

}  // namespace

std::optional<std::filesystem::path> ChooseCsvFileToWrite(HWND owner,
                                                          const std::wstring& suggested) {
  std::wstring buffer = suggested;
  buffer.resize(MAX_PATH * 4, L'\0');
  OPENFILENAMEW save{};
  save.lStructSize = sizeof(save);
  save.hwndOwner = owner;
  save.lpstrFilter = kCsvFilter;
  save.lpstrFile = buffer.data();
  save.nMaxFile = static_cast<DWORD>(buffer.size());
  save.lpstrTitle = L"导出到文件";
  save.lpstrDefExt = L"csv";
  save.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!GetSaveFileNameW(&save)) {
    return std::nullopt;
  }
  return std::filesystem::path(buffer.c_str());
}

std::optional<std::filesystem::path> ChooseCsvFileToRead(HWND owner) {
  std::wstring buffer(MAX_PATH * 4, L'\0');
  OPENFILENAMEW open{};
  open.lStructSize = sizeof(open);
  open.hwndOwner = owner;
  open.lpstrFilter = kCsvFilter;
  open.lpstrFile = buffer.data();
  open.nMaxFile = static_cast<DWORD>(buffer.size());
  open.lpstrTitle = L"选择要导入的文件";
  open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&open)) {
    return std::nullopt;
  }
  return std::filesystem::path(buffer.c_str());
}

}  // namespace tarnwick
