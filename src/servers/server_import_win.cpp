#include "servers/server_import_win.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "base/ascii_text.h"
#include "servers/csv_servers.h"
#include "servers/groups.h"
#include "servers/pasted_servers.h"
#include "servers/server_resources.h"
#include "store/file_io.h"
#include "store/group_file_name.h"
#include "store/outside_text.h"
#include "ui/dialog_controls_win.h"
#include "ui/dpi_scale.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr UINT kTextQuietMilliseconds = 300;
constexpr std::string_view kMaskedPassword = "******";

struct PreviewColumn {
  const wchar_t* title;
  int width;  // at 96 DPI
};
constexpr std::array<PreviewColumn, 8> kPreviewColumns = {{{L"地址", 105},
                                                           {L"端口", 42},
                                                           {L"用户", 85},
                                                           {L"密码", 50},
                                                           {L"备注", 90},
                                                           {L"到期时间", 72},
                                                           {L"费用", 40},
                                                           {L"状态", 160}}};

std::string CellText(const ImportPreviewRow& row, int column) {
  const ImportedServer& server = row.server;
  switch (column) {
    case 0:
      return server.address;
    case 1:
      return server.port;
    case 2:
      return server.user;
    case 3:
      return server.password.empty() ? std::string() : std::string(kMaskedPassword);
    case 4:
      return server.remark;
    case 5:
      return server.expiry;
    case 6:
      return server.fee;
    default:
      return ImportStateText(row);
  }
}

std::string LowerExtension(const std::filesystem::path& file) {
  return LowerAscii(PathToUtf8(file.extension()));
}

// The servers of one file, or why it cannot be read.
std::variant<ImportedServers, std::string> ReadImportFile(
    const std::filesystem::path& file, const ProfilePasswordReader& read_profile_password) {
  const std::string name = PathToUtf8(file.filename());
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return "无法读取 " + name + ": 文件打不开";
  }
  if (size > kMostImportFileBytes) {
    return "无法读取 " + name + ": 文件超过 20 MB";
  }
  const std::optional<std::string> bytes = ReadWholeFile(file, kMostImportFileBytes);
  if (!bytes) {
    return "无法读取 " + name + ": 文件打不开";
  }
  if (LowerExtension(file) == ".csv") {
    return ReadCsvServers(*bytes);
  }
  if (LowerExtension(file) == ".rdp") {
    return ImportedServers{{ReadRdpServer(*bytes, PathToUtf8(file.stem()), read_profile_password)},
                           false};
  }
  return ImportedServers{ReadPastedServers(DecodeOutsideText(*bytes)), false};
}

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
  if (parts.size() == 1) {
    files.emplace_back(parts.front());
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    files.push_back(std::filesystem::path(parts.front()) / parts[i]);
  }
  return files;
}

}  // namespace

ServerImportWindow::ServerImportWindow(const ServerImportServices& services, std::string text,
                                       std::vector<std::filesystem::path> files)
    : services_(services), initial_text_(std::move(text)), initial_files_(std::move(files)) {}

ServerImportWindow::~ServerImportWindow() = default;

void ServerImportWindow::ShowModal(HWND owner) {
  RunModal(owner, IDD_SERVER_IMPORT);
}

bool ServerImportWindow::OnInit() {
  InitImportWindow();
  return false;  // the focus is set
}

INT_PTR ServerImportWindow::OnOtherMessage(UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_TIMER && wparam == IDT_IMPORT_TEXT_QUIET) {
    KillTimer(dialog(), IDT_IMPORT_TEXT_QUIET);
    ReadPastedText();
    return TRUE;
  }
  if (message == WM_DESTROY) {
    RemoveWindowSubclass(preview_, PreviewKeysProc, 0);
    balloon_.reset();
  }
  return FALSE;
}

bool ServerImportWindow::OnCommand(int id, int code) {
  switch (id) {
    case IDC_IMPORT_TEXT:
      if (code == EN_CHANGE) {
        SetTimer(dialog(), IDT_IMPORT_TEXT_QUIET, kTextQuietMilliseconds, nullptr);
      }
      return true;
    case IDC_IMPORT_FILES:
      if (code == BN_CLICKED) {
        ChooseFiles();
      }
      return true;
    case IDC_IMPORT_TO_CURRENT:
    case IDC_IMPORT_TO_NEW:
      if (code == BN_CLICKED) {
        EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_NEW_GROUP), ImportsIntoNewGroup());
        ShowPreview();
      }
      return true;
    default:
      return false;
  }
}

bool ServerImportWindow::OnNotify(NMHDR& header) {
  if (header.idFrom != IDC_IMPORT_PREVIEW) {
    return false;
  }
  if (header.code == LVN_GETDISPINFOW) {
    ProvideCell(reinterpret_cast<NMLVDISPINFOW&>(header));
    return true;
  }
  if (header.code == NM_CLICK) {
    LVHITTESTINFO hit{};
    hit.pt = reinterpret_cast<NMITEMACTIVATE&>(header).ptAction;
    if (ListView_SubItemHitTest(preview_, &hit) >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) != 0) {
      const std::array<int, 1> row = {hit.iItem};
      ToggleTicks(row);
    }
    return true;
  }
  return false;
}

void ServerImportWindow::InitImportWindow() {
  balloon_ = std::make_unique<Balloon>(dialog());
  preview_ = GetDlgItem(dialog(), IDC_IMPORT_PREVIEW);
  ListView_SetExtendedListViewStyle(
      preview_, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  ListView_SetCallbackMask(preview_, LVIS_STATEIMAGEMASK);
  CreatePreviewColumns();
  SetWindowSubclass(preview_, PreviewKeysProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SendDlgItemMessageW(dialog(), IDC_IMPORT_TEXT, EM_SETLIMITTEXT, kMostPastedBytes, 0);

  const bool has_group = !services_.group_on_show.empty();
  SetDlgItemTextW(dialog(), IDC_IMPORT_TO_CURRENT,
                  Widen("导入到当前分组: " + services_.group_on_show).c_str());
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_TO_CURRENT), has_group);
  CheckRadioButton(dialog(), IDC_IMPORT_TO_CURRENT, IDC_IMPORT_TO_NEW,
                   has_group ? IDC_IMPORT_TO_CURRENT : IDC_IMPORT_TO_NEW);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_NEW_GROUP), !has_group);

  SetControlText(dialog(), IDC_IMPORT_TEXT, initial_text_);
  KillTimer(dialog(), IDT_IMPORT_TEXT_QUIET);
  pasted_ = ReadPastedServers(initial_text_);
  ReadFiles(initial_files_);
  FocusControl(dialog(),
               pasted_.empty() && from_files_.empty() ? IDC_IMPORT_TEXT : IDC_IMPORT_PREVIEW);
}

void ServerImportWindow::CreatePreviewColumns() {
  const int dpi = static_cast<int>(GetDpiForWindow(dialog()));
  for (std::size_t i = 0; i < kPreviewColumns.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(kPreviewColumns[i].title);
    column.cx = ScaleToDpi(kPreviewColumns[i].width, dpi);
    column.iSubItem = static_cast<int>(i);
    ListView_InsertColumn(preview_, static_cast<int>(i), &column);
  }
}

void ServerImportWindow::ReadPastedText() {
  const std::string text = ControlText(dialog(), IDC_IMPORT_TEXT);
  if (text.size() > kMostPastedBytes) {
    pasted_.clear();
    read_problem_ = "粘贴的文本超过 5 MB，无法读取";
  } else {
    pasted_ = ReadPastedServers(text);
    read_problem_.clear();
  }
  ShowPreview();
}

void ServerImportWindow::ChooseFiles() {
  std::wstring buffer(32 * 1024, L'\0');
  OPENFILENAMEW open{};
  open.lStructSize = sizeof(open);
  open.hwndOwner = dialog();
  open.lpstrFilter = L"服务器列表 (*.csv;*.txt;*.rdp)\0*.csv;*.txt;*.rdp\0所有文件 (*.*)\0*.*\0";
  open.lpstrFile = buffer.data();
  open.nMaxFile = static_cast<DWORD>(buffer.size());
  open.lpstrTitle = L"选择要导入的文件";
  open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (GetOpenFileNameW(&open)) {
    ReadFiles(PickedFiles(buffer));
  } else if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
    ShowImportBalloon("选择的文件太多，请分几次选择");
  }
}

void ServerImportWindow::ReadFiles(std::span<const std::filesystem::path> files) {
  from_files_.clear();
  read_problem_.clear();
  for (const std::filesystem::path& file : files) {
    auto read = ReadImportFile(file, services_.read_profile_password);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
      read_problem_ = *problem;
      continue;
    }
    ImportedServers& servers = std::get<ImportedServers>(read);
    if (servers.cut) {
      read_problem_ = PathToUtf8(file.filename()) + ": 超过 100000 行的部分未读取";
    }
    for (ImportedServer& server : servers.servers) {
      if (from_files_.size() < kMostImportedRows) {
        from_files_.push_back(std::move(server));
      }
    }
  }
  ShowPreview();
  if (!read_problem_.empty()) {
    ShowImportBalloon(read_problem_);
  }
}

// The rows are checked against the group they go to: the one on show, or none for a new
// group.
void ServerImportWindow::ShowPreview() {
  std::vector<ImportedServer> servers = pasted_;
  servers.insert(servers.end(), from_files_.begin(), from_files_.end());
  const JsonDocument none;
  rows_ = PreviewImport(std::move(servers),
                        ImportsIntoNewGroup() ? none : services_.documents.servers());
  ListView_SetItemCountEx(preview_, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
  InvalidateRect(preview_, nullptr, FALSE);
  ShowSummary();
}

void ServerImportWindow::ShowSummary() {
  std::array<std::size_t, 3> states{};
  std::size_t ticked = 0;
  for (const ImportPreviewRow& row : rows_) {
    ++states[static_cast<std::size_t>(row.state)];
    ticked += row.ticked ? 1 : 0;
  }
  std::string summary = "共 " + std::to_string(rows_.size()) + " 行: 新 " +
                        std::to_string(states[0]) + "，重复 " + std::to_string(states[1]) +
                        "，无法识别 " + std::to_string(states[2]) + "；已勾选 " +
                        std::to_string(ticked) + " 台";
  if (!read_problem_.empty()) {
    summary += "。" + read_problem_;
  }
  SetControlText(dialog(), IDC_IMPORT_SUMMARY, summary);
}

void ServerImportWindow::ProvideCell(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.size()) {
    return;
  }
  const ImportPreviewRow& row = rows_[static_cast<std::size_t>(item.iItem)];
  if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0) {
    const std::wstring text = Widen(CellText(row, item.iSubItem));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.c_str(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if ((item.mask & LVIF_STATE) != 0) {
    item.state = INDEXTOSTATEIMAGEMASK(row.ticked ? 2 : 1);
    item.stateMask = LVIS_STATEIMAGEMASK;
  }
}

// Rows that cannot be read keep no tick. The first row decides: its tick turns over, and
// the others take its new state.
void ServerImportWindow::ToggleTicks(std::span<const int> rows) {
  if (rows.empty()) {
    return;
  }
  const bool tick = !rows_[static_cast<std::size_t>(rows.front())].ticked;
  for (const int index : rows) {
    ImportPreviewRow& row = rows_[static_cast<std::size_t>(index)];
    row.ticked = tick && row.state != ImportRowState::kUnreadable;
    ListView_RedrawItems(preview_, index, index);
  }
  ShowSummary();
}

void ServerImportWindow::ToggleSelectedTicks() {
  std::vector<int> rows;
  const int focused = ListView_GetNextItem(preview_, -1, LVNI_FOCUSED);
  if (focused >= 0 && ListView_GetItemState(preview_, focused, LVIS_SELECTED) != 0) {
    rows.push_back(focused);
  }
  for (int row = ListView_GetNextItem(preview_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(preview_, row, LVNI_SELECTED)) {
    if (row != focused) {
      rows.push_back(row);
    }
  }
  ToggleTicks(rows);
}

void ServerImportWindow::SelectAllRows() {
  ListView_SetItemState(preview_, -1, LVIS_SELECTED, LVIS_SELECTED);
}

bool ServerImportWindow::ImportsIntoNewGroup() const {
  return IsDlgButtonChecked(dialog(), IDC_IMPORT_TO_NEW) == BST_CHECKED;
}

void ServerImportWindow::ImportTicked() {
  std::vector<ImportedServer> ticked;
  for (const ImportPreviewRow& row : rows_) {
    if (row.ticked) {
      ticked.push_back(row.server);
    }
  }
  if (ticked.empty()) {
    ShowImportBalloon("没有勾选的服务器");
    return;
  }
  std::string group = services_.group_on_show;
  if (ImportsIntoNewGroup()) {
    group = ControlText(dialog(), IDC_IMPORT_NEW_GROUP);
    switch (CheckNewGroupName(services_.documents.program_directory(), group)) {
      case NewGroupCheck::kUnusableName:
        ShowImportBalloon("无法使用此名字");
        FocusControl(dialog(), IDC_IMPORT_NEW_GROUP);
        return;
      case NewGroupCheck::kExists:
        ShowImportBalloon("分组已存在");
        FocusControl(dialog(), IDC_IMPORT_NEW_GROUP);
        return;
      case NewGroupCheck::kUsable:
        break;
    }
    if (!CreateGroupFile(services_.documents.program_directory(), group)) {
      ShowImportBalloon("分组文件无法写入");
      return;
    }
    services_.documents.LoadServerGroup(group);
  }
  const ServerChangeResult change = ImportServers(
      services_.documents, ticked,
      {services_.data_key, services_.data_key_stored, &services_.locator, &services_.clock});
  if (!Saved(change.outcome)) {
    if (group != services_.group_on_show) {
      // The new group holds nothing: it goes again, and the group on show comes back.
      if (const auto file = GroupFilePath(services_.documents.program_directory(), group)) {
        std::error_code error;
        std::filesystem::remove(*file, error);
      }
      services_.refill(change, services_.group_on_show);
    } else if (ReadAgain(change.outcome)) {
      services_.refill(change, group);
    }
    const std::string_view failure = SaveFailureMessage(change.outcome);
    ShowImportBalloon(failure.empty() ? kSaveFailedMessage : failure);
    return;
  }
  services_.refill(change, group);
  const std::size_t skipped = rows_.size() - ticked.size();
  std::string message = "已导入 " + std::to_string(ticked.size()) + " 台服务器";
  if (skipped > 0) {
    message += "，跳过 " + std::to_string(skipped) + " 行";
  }
  EndDialog(dialog(), IDOK);
  services_.show_main_balloon(message);
}

void ServerImportWindow::ShowImportBalloon(std::string_view text) {
  if (balloon_) {
    balloon_->Show(text);
  }
}

// Space turns the ticks of the selected rows over, Ctrl+A selects every row.
LRESULT CALLBACK ServerImportWindow::PreviewKeysProc(HWND list, UINT message, WPARAM wparam,
                                                     LPARAM lparam, UINT_PTR, DWORD_PTR self) {
  auto& window = *reinterpret_cast<ServerImportWindow*>(self);
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (message == WM_KEYDOWN && wparam == VK_SPACE) {
    window.ToggleSelectedTicks();
    return 0;
  }
  if (message == WM_CHAR && (wparam == L' ' || (control && wparam == 1))) {
    return 0;  // handled on the key press; no incremental search, no beep
  }
  if (message == WM_KEYDOWN && wparam == 'A' && control) {
    window.SelectAllRows();
    return 0;
  }
  return DefSubclassProc(list, message, wparam, lparam);
}

}  // namespace tarnwick
