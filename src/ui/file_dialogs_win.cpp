/*
 * Wraps the common file dialogs. CsvFileDialog fills an OPENFILENAMEW that points into a caller's
 * buffer for the single-file save and open, while ChooseFilesToImport sets up multiple selection
 * and PickedFiles splits its null-separated result into paths. Each buffer must outlive the dialog
 * call, because the structure holds only its data pointer.
 */
#include "ui/file_dialogs_win.h"

#include <cderr.h>
#include <commdlg.h>

namespace tarnwick {
namespace {

// Each label and pattern ends in a null, and the literal's own terminator adds the second null
// that closes the list.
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

constexpr wchar_t kImportFilter[] =
    L"服务器列表 (*.csv;*.txt;*.rdp;*.rdg;*.xml)\0*.csv;*.txt;*.rdp;*.rdg;*.xml\0"
    L"所有文件 (*.*)\0*.*\0";

std::vector<std::filesystem::path> PickedFiles(const std::wstring& buffer) {
  // A single file is one full path; several are the folder, then each name, each ended by
  // a null character, the list by two.
  std::vector<std::wstring> parts;
  for (std::size_t start = 0; start < buffer.size() && buffer[start] != L'\0';) {
    const std::size_t end = buffer.find(L'\0', start);
    parts.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::filesystem::path> files;
  // A lone part is already a full path. With several parts, the first is the folder, which is
  // joined to each name and is never returned itself.
  if (parts.size() == 1) {
    files.emplace_back(parts.front());
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(std::filesystem::path(parts.front()) / parts[i]);
  }
  return files;
}

}  // namespace

std::optional<std::filesystem::path> ChooseCsvFileToWrite(HWND owner,
                                                          const std::wstring& suggested) {
  std::wstring buffer = suggested;
  // The suggested name is padded with nulls to the size given to the dialog as nMaxFile.
  buffer.resize(MAX_PATH * 4, L'\0');
  OPENFILENAMEW save =
      CsvFileDialog(owner, buffer, L"导出到文件", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  // lpstrDefExt has .csv appended when the user types a name without an extension.
  save.lpstrDefExt = L"csv";
  if (!GetSaveFileNameW(&save)) {
    return std::nullopt;
  }
  // c_str stops at the first null, which drops the padding.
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

ChosenFiles ChooseFilesToImport(HWND owner) {
  std::wstring buffer(std::size_t{32} * 1024, L'\0');
  OPENFILENAMEW open{};
  open.lStructSize = sizeof(open);
  open.hwndOwner = owner;
  open.lpstrFilter = kImportFilter;
  open.lpstrFile = buffer.data();
  open.nMaxFile = static_cast<DWORD>(buffer.size());
  open.lpstrTitle = L"选择要导入的文件";
  open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameW(&open)) {
    return {PickedFiles(buffer), false};
  }
  // Only a buffer-too-small error sets too_many; a cancel leaves it false.
  return {{}, CommDlgExtendedError() == FNERR_BUFFERTOOSMALL};
}

}  // namespace tarnwick
