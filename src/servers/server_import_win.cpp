#include "servers/server_import_win.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <variant>

#include "base/ascii_text.h"
#include "servers/csv_servers.h"
#include "servers/groups.h"
#include "servers/pasted_servers.h"
#include "servers/rdg_file_win.h"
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
// The columns fit the list's width at 96 DPI, 分组 included.
constexpr std::array<PreviewColumn, 9> kPreviewColumns = {{{L"地址", 92},
                                                           {L"端口", 42},
                                                           {L"用户", 76},
                                                           {L"密码", 45},
                                                           {L"备注", 70},
                                                           {L"到期时间", 70},
                                                           {L"费用", 36},
                                                           {L"状态", 105},
                                                           {L"分组", 120}}};
constexpr int kGroupColumn = 8;
constexpr std::string_view kNewGroupMark = "（新建）";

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
std::variant<ImportedServers, std::string> ReadImportFile(const std::filesystem::path& file,
                                                          const ServerImportServices& services) {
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
  const std::string extension = LowerExtension(file);
  if (extension == ".csv") {
    return ReadCsvServers(*bytes);
  }
  if (extension == ".rdp") {
    return ImportedServers{
        {ReadRdpServer(*bytes, PathToUtf8(file.stem()), services.read_profile_password)}, false};
  }
  if (extension == ".rdg" || extension == ".xml") {
    auto read = ReadRdgServers(*bytes, services.read_stored_password);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
      return "无法读取 " + name + ": " + *problem;
    }
    return std::get<ImportedServers>(std::move(read));
  }
  return ImportedServers{ReadPastedServers(DecodeOutsideText(*bytes)), false};
}

}  // namespace

ServerImportWindow::ServerImportWindow(const ServerImportServices& services, std::string text,
                                       std::vector<std::filesystem::path> files)
    : services_(services), initial_text_(std::move(text)), initial_files_(std::move(files)) {}

ServerImportWindow::ServerImportWindow(const ServerImportServices& services,
                                       std::vector<ImportedServer> servers)
    : services_(services), from_files_(std::move(servers)) {}

ServerImportWindow::~ServerImportWindow() = default;

bool ServerImportWindow::ShowModal(HWND owner) {
  return RunModal(owner, IDD_SERVER_IMPORT) == IDOK;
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
    case IDC_IMPORT_ALL_TO_TARGET:
    case IDC_IMPORT_BY_SOURCE:
      if (code == BN_CLICKED) {
        ShowPreview();
      }
      return true;
    case IDC_IMPORT_NEW_GROUP:
      if (code == EN_CHANGE && preview_ != nullptr) {
        InvalidateRect(preview_, nullptr, FALSE);  // the 分组 column names the new group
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
  CheckRadioButton(dialog(), IDC_IMPORT_ALL_TO_TARGET, IDC_IMPORT_BY_SOURCE,
                   IDC_IMPORT_ALL_TO_TARGET);
  existing_groups_ =
      ListGroupNames(services_.documents.program_directory()).value_or(std::vector<std::string>{});

  SetControlText(dialog(), IDC_IMPORT_TEXT, initial_text_);
  KillTimer(dialog(), IDT_IMPORT_TEXT_QUIET);
  pasted_ = ReadPastedServers(initial_text_);
  if (initial_files_.empty()) {
    ShowPreview();
  } else {
    ReadFiles(initial_files_);
  }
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
  const ChosenFiles chosen = services_.choose_files(dialog());
  if (!chosen.files.empty()) {
    ReadFiles(chosen.files);
  } else if (chosen.too_many) {
    ShowImportBalloon("选择的文件太多，请分几次选择");
  }
}

void ServerImportWindow::ReadFiles(std::span<const std::filesystem::path> files) {
  from_files_.clear();
  read_problem_.clear();
  for (const std::filesystem::path& file : files) {
    auto read = ReadImportFile(file, services_);
    const auto tell = [this](const std::string& problem) {
      read_problem_ += (read_problem_.empty() ? "" : "；") + problem;
    };
    if (const std::string* problem = std::get_if<std::string>(&read)) {
      tell(*problem);
      continue;
    }
    ImportedServers& servers = std::get<ImportedServers>(read);
    if (servers.cut) {
      tell(PathToUtf8(file.filename()) + ": 超过 100000 行的部分未读取");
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

// The rows are checked against the group they go to: the one on show, none for a new
// group, or the group named after the source's.
void ServerImportWindow::ShowPreview() {
  std::vector<ImportedServer> servers = pasted_;
  servers.insert(servers.end(), from_files_.begin(), from_files_.end());
  const bool has_groups = HasSourceGroups(servers);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_ALL_TO_TARGET), has_groups);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_BY_SOURCE), has_groups);
  group_names_.reset();
  if (KeepsSourceGroups()) {
    group_names_.emplace(existing_groups_,
                         ImportsIntoNewGroup() ? std::string() : services_.group_on_show);
  }
  const JsonDocument none;
  const JsonDocument& target = ImportsIntoNewGroup() ? none : ServersOf(services_.group_on_show);
  rows_ = PreviewImport(
      std::move(servers),
      {target, group_names_ ? &*group_names_ : nullptr,
       [this](const std::string& group) -> const JsonDocument& { return ServersOf(group); }});
  ListView_SetItemCountEx(preview_, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
  InvalidateRect(preview_, nullptr, FALSE);
  ShowSummary();
}

// The servers of an existing group, read once for the window; the group on show as the
// program holds it.
const JsonDocument& ServerImportWindow::ServersOf(const std::string& group) {
  if (services_.documents.server_group() == group) {
    return services_.documents.servers();
  }
  auto found = group_servers_.find(group);
  if (found == group_servers_.end()) {
    AccountDocument reader(services_.documents.program_directory(), services_.pass_phrase);
    reader.LoadServerGroup(group);
    found = group_servers_.emplace(group, reader.servers()).first;
  }
  return found->second;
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
  if (group_names_) {
    std::set<std::string> groups;
    for (const ImportPreviewRow& row : rows_) {
      if (row.ticked) {
        groups.insert(LowerAscii(row.group));
      }
    }
    summary += "，分入 " + std::to_string(groups.size()) + " 个分组";
  }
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
    const std::wstring text =
        Widen(item.iSubItem == kGroupColumn ? GroupCell(row) : CellText(row, item.iSubItem));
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

bool ServerImportWindow::KeepsSourceGroups() const {
  return IsWindowEnabled(GetDlgItem(dialog(), IDC_IMPORT_BY_SOURCE)) != FALSE &&
         IsDlgButtonChecked(dialog(), IDC_IMPORT_BY_SOURCE) == BST_CHECKED;
}

std::string ServerImportWindow::TargetGroup() const {
  return ImportsIntoNewGroup() ? ControlText(dialog(), IDC_IMPORT_NEW_GROUP)
                               : services_.group_on_show;
}

// The group a row goes to, marked when the import makes it.
std::string ServerImportWindow::GroupCell(const ImportPreviewRow& row) const {
  if (row.group.empty()) {
    return TargetGroup() + (ImportsIntoNewGroup() ? std::string(kNewGroupMark) : "");
  }
  const bool exists = group_names_ && group_names_->Exists(row.group);
  return row.group + (exists ? "" : std::string(kNewGroupMark));
}

void ServerImportWindow::ImportTicked() {
  if (std::ranges::none_of(rows_, &ImportPreviewRow::ticked)) {
    ShowImportBalloon("没有勾选的服务器");
    return;
  }
  const std::string target = TargetGroup();
  const bool target_is_new = ImportsIntoNewGroup();
  const bool target_used = std::ranges::any_of(
      rows_, [](const ImportPreviewRow& row) { return row.ticked && row.group.empty(); });
  if (target_is_new && target_used) {
    switch (CheckNewGroupName(services_.documents.program_directory(), target)) {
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
  }
  const ImportGroupNames names =
      group_names_ ? *group_names_ : ImportGroupNames(existing_groups_, target);
  const std::vector<ImportGroupPlan> plans = PlanImport(rows_, target, target_is_new, names);
  const GroupImportResult result = ImportPlannedGroups(
      services_.documents, plans,
      {services_.data_key, services_.data_key_stored, &services_.locator, &services_.clock});
  if (!result.failed_group.empty()) {
    AfterFailedImport(result);
    return;
  }
  services_.refill({SaveOutcome::kSaved, false}, result.groups.front(), result.groups_created);
  std::string message = "已导入 " + std::to_string(result.servers) + " 台服务器";
  if (result.groups.size() > 1) {
    message += "到 " + std::to_string(result.groups.size()) + " 个分组";
  }
  if (rows_.size() > result.servers) {
    message += "，跳过 " + std::to_string(rows_.size() - result.servers) + " 行";
  }
  EndDialog(dialog(), IDOK);
  services_.show_main_balloon(message);
}

// The groups written before the failed one stay written: the lists show them, and the
// preview, read again, marks their servers as repeated.
void ServerImportWindow::AfterFailedImport(const GroupImportResult& result) {
  const std::string_view failure = SaveFailureMessage(result.failure.outcome);
  std::string message(failure.empty() ? kSaveFailedMessage : failure);
  if (result.failed_group != TargetGroup() || !result.groups.empty()) {
    message = "分组 " + result.failed_group + ": " + message;
  }
  if (!result.groups.empty()) {
    message += "（已导入 " + std::to_string(result.servers) + " 台到 " +
               std::to_string(result.groups.size()) + " 个分组）";
  }
  const bool on_show_written =
      std::ranges::find(result.groups, services_.group_on_show) != result.groups.end();
  const ServerChangeResult change =
      on_show_written ? ServerChangeResult{SaveOutcome::kSaved, false} : result.failure;
  services_.refill(change, services_.group_on_show, result.groups_created);
  existing_groups_ =
      ListGroupNames(services_.documents.program_directory()).value_or(std::vector<std::string>{});
  group_servers_.clear();
  ShowPreview();
  ShowImportBalloon(message);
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
