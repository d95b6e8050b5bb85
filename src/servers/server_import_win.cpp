/*
 * Collects servers from a pasted text, from chosen files or from servers handed in already read,
 * previews them in a list with tick boxes, and imports the ticked ones. Edits in the box restart a
 * quiet timer, and a paste is read before the box shows it; ReadPaste and LoadFiles fill pasted_
 * and from_files_, and ShowPreview joins them with given_ into rows_ through PreviewImport, then
 * refreshes the list, the 状态 width, the summary and the unknown-name controls. assigned_, the
 * field chosen for each unknown name, is used by both readers, so changing it reads both again.
 * ImportTicked checks the new group's name, plans with PlanImport and writes with
 * ImportPlannedGroups; it either closes the dialog or, after a failure, refreshes its state and
 * previews again.
 */
#include "servers/server_import_win.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <variant>

#include "base/ascii_text.h"
#include "servers/csv_servers.h"
#include "servers/groups.h"
#include "servers/import_notes.h"
#include "servers/pasted_servers.h"
#include "servers/rdg_file_win.h"
#include "servers/server_resources.h"
#include "store/file_io.h"
#include "store/group_file_name.h"
#include "store/outside_text.h"
#include "ui/clipboard_win.h"
#include "ui/date_picker_win.h"
#include "ui/dialog_controls_win.h"
#include "ui/dpi_scale.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Every EN_CHANGE sets the same timer id again, which restarts it, so typing is read once, this
// long after the last change.
constexpr UINT kTextQuietMilliseconds = 300;
// Any non-empty password shows as this mask, so the preview never shows a password; an empty one
// shows empty, so a missing password stays visible.
constexpr std::string_view kMaskedPassword = "******";

// A column is made at this width scaled to the window's DPI by ScaleToDpi.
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
// Index of 状态 in kPreviewColumns; FitStateColumn widens this column.
constexpr int kStateColumn = 7;
// Cells of this column come from GroupCell, not CellText.
constexpr int kGroupColumn = 8;
// The 状态 texts measured for its width: the longest ones.
constexpr std::size_t kMeasuredStates = 8;

// The fields a name no rule knows can be read as, in the order of the drop-down after
// its first entry "不导入".
constexpr std::array<ImportField, 9> kAssignableFields = {
    ImportField::kAddress,  ImportField::kPort,   ImportField::kUser,
    ImportField::kPassword, ImportField::kRemark, ImportField::kLocation,
    ImportField::kExpiry,   ImportField::kFee,    ImportField::kGroup};

// How the controls follow the window as it is resized: the box and the preview stretch,
// what is right of them follows the right side, what is below the preview the bottom.
Anchor AnchorOf(int id) {
  // Any id not named here, such as the radio buttons, the drop-downs and the date picker, follows
  // the bottom edge.
  switch (id) {
    case IDC_IMPORT_TEXT_LABEL:
      return kStays;
    case IDC_IMPORT_TEXT:
      return kStretchesAcross;
    case IDC_IMPORT_FILES:
      return kFollowsRight;
    case IDC_IMPORT_PREVIEW:
      return kStretchesBoth;
    case IDC_IMPORT_SUMMARY:
      return kFollowsBottomStretchesAcross;
    case IDC_IMPORT_OTHER_LINES:
    case IDOK:
    case IDCANCEL:
      return kFollowsBottomRight;
    default:
      return kFollowsBottom;
  }
}
// Appended to a group's name in the 分组 column when the import would create that group.
constexpr std::string_view kNewGroupMark = "（新建）";

// Columns 0 to 6 give server fields; any other column given here gives the 状态 text, because
// ProvideCell sends the 分组 column to GroupCell instead.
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

// The extension with its dot, in lower case, so ".CSV" and ".csv" pick the same reader; a file
// without one gives empty text and is read as pasted text.
std::string LowerExtension(const std::filesystem::path& file) {
  return LowerAscii(PathToUtf8(file.extension()));
}

// The servers of one file, or why it cannot be read.
std::variant<ImportedServers, std::string> ReadImportFile(const std::filesystem::path& file,
                                                          const ServerImportServices& services,
                                                          const AssignedFields& assigned) {
  // The name is used only in the messages.
  const std::string name = PathToUtf8(file.filename());
  std::error_code error;
  // The size is checked first so an oversized file is refused without reading it; a size that
  // cannot be had gives the same message as a failed read.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    return "无法读取 " + name + ": 文件打不开";
  }
  if (size > kMostImportFileBytes) {
    return "无法读取 " + name + ": 文件超过 20 MB";
  }
  // The read is bounded by the same limit as the size check.
  const std::optional<std::string> bytes = ReadWholeFile(file, kMostImportFileBytes);
  if (!bytes) {
    return "无法读取 " + name + ": 文件打不开";
  }
  const std::string extension = LowerExtension(file);
  if (extension == ".csv") {
    return ReadCsvServers(*bytes, assigned);
  }
  // An .rdp file gives exactly one server; the stem, "office" for "office.rdp", is passed to
  // ReadRdpServer with the profile password reader.
  if (extension == ".rdp") {
    ImportedServers profile;
    profile.servers.push_back(
        ReadRdpServer(*bytes, PathToUtf8(file.stem()), services.read_profile_password));
    return profile;
  }
  // .rdg and .xml both go to the RDG reader; its problem text is prefixed with the file name, as
  // the other failures are.
  if (extension == ".rdg" || extension == ".xml") {
    auto read = ReadRdgServers(*bytes, services.read_stored_password);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
      return "无法读取 " + name + ": " + *problem;
    }
    return std::get<ImportedServers>(std::move(read));
  }
  // Any other extension, or none, is decoded as outside text and read as a paste, with the same
  // field assignments.
  return ReadPastedServers(DecodeOutsideText(*bytes), assigned);
}

}  // namespace

// The text and files are kept until InitImportWindow, which moves the text into pasted_text_ and
// reads the files.
ServerImportWindow::ServerImportWindow(const ServerImportServices& services, std::string text,
                                       std::vector<std::filesystem::path> files)
    : services_(services), initial_text_(std::move(text)), initial_files_(std::move(files)) {}

// Servers given already read are appended after the paste and the files in every preview; they are
// not read again, so field assignments do not change them.
ServerImportWindow::ServerImportWindow(const ServerImportServices& services,
                                       std::vector<ImportedServer> servers)
    : services_(services), given_(std::move(servers)) {}

ServerImportWindow::~ServerImportWindow() = default;

// True when the dialog ended with IDOK, as ImportTicked ends it after a full import.
bool ServerImportWindow::ShowModal(HWND owner) {
  return RunModal(owner, IDD_SERVER_IMPORT) == IDOK;
}

bool ServerImportWindow::OnInit() {
  InitImportWindow();
  return false;  // the focus is set
}

INT_PTR ServerImportWindow::OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      if (wparam == IDT_IMPORT_TEXT_QUIET) {
        // Killed first, so one pause gives one read rather than one every period.
        KillTimer(dialog(), IDT_IMPORT_TEXT_QUIET);
        ReadPastedText();
        return TRUE;
      }
      // The box fill puts its text into the box a part per tick of this timer.
      if (wparam == IDT_IMPORT_BOX_FILL && box_fill_) {
        box_fill_->PutNextPart();
        return TRUE;
      }
      return FALSE;
    case WM_SIZE:
      // layout_ stays empty until InitImportWindow, and these messages can arrive before it.
      if (layout_) {
        layout_->Apply();
      }
      return TRUE;
    case WM_GETMINMAXINFO:
      if (layout_) {
        layout_->LimitSize(*reinterpret_cast<MINMAXINFO*>(lparam));
      }
      return TRUE;
    // The subclasses hold this window as their data, so they are removed before it goes; FALSE
    // lets the default handling go on.
    case WM_DESTROY:
      RemoveWindowSubclass(preview_, PreviewKeysProc, 0);
      RemoveWindowSubclass(box_, PasteBoxProc, 0);
      balloon_.reset();
      return FALSE;
    default:
      return FALSE;
  }
}

bool ServerImportWindow::OnCommand(int id, int code) {
  switch (id) {
    case IDC_IMPORT_TEXT:
      // The box filling with a paste holds what the preview shows already.
      if (code == EN_CHANGE && !(box_fill_ && box_fill_->filling())) {
        // Every change restarts the wait, so ReadPastedText runs once after the typing stops.
        SetTimer(dialog(), IDT_IMPORT_TEXT_QUIET, kTextQuietMilliseconds, nullptr);
      }
      return true;
    case IDC_IMPORT_OTHER_LINES:
      if (code == BN_CLICKED) {
        ShowOtherLines();
      }
      return true;
    case IDC_IMPORT_UNKNOWN_NAME:
      if (code == CBN_SELCHANGE) {
        ShowAssignment();
      }
      return true;
    case IDC_IMPORT_UNKNOWN_FIELD:
      if (code == CBN_SELCHANGE) {
        AssignSelectedName();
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
        // The name box is enabled only while a new group is chosen; the target changes, so every
        // row is checked again.
        EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_NEW_GROUP), ImportsIntoNewGroup());
        ShowPreview();
      }
      return true;
    case IDC_IMPORT_ALL_TO_TARGET:
    case IDC_IMPORT_BY_SOURCE:
      // Keeping or dropping the source's groups changes where each row goes, so duplicates are
      // found again.
      if (code == BN_CLICKED) {
        ShowPreview();
      }
      return true;
    case IDC_IMPORT_NEW_GROUP:
      if (code == EN_CHANGE && preview_ != nullptr) {
        // Only a repaint: rows for a new group are checked against no servers whatever the name,
        // so their states do not change.
        InvalidateRect(preview_, nullptr, FALSE);  // the 分组 column names the new group
      }
      return true;
    default:
      return false;
  }
}

bool ServerImportWindow::OnNotify(NMHDR& header) {
  if (header.idFrom == IDC_IMPORT_UNDATED && header.code == DTN_DATETIMECHANGE) {
    // When ChangedDate yields no date, the date chosen before stays.
    if (const std::optional<double> date =
            ChangedDate(reinterpret_cast<NMDATETIMECHANGE&>(header))) {
      undated_expiry_ = *date;
    }
    return true;
  }
  if (header.idFrom != IDC_IMPORT_PREVIEW) {
    return false;
  }
  // The list holds no text itself; each cell is asked for and taken from rows_.
  if (header.code == LVN_GETDISPINFOW) {
    ProvideCell(reinterpret_cast<NMLVDISPINFOW&>(header));
    return true;
  }
  if (header.code == NM_CLICK) {
    LVHITTESTINFO hit{};
    hit.pt = reinterpret_cast<NMITEMACTIVATE&>(header).ptAction;
    // The tick image comes from rows_ through the callback mask, so the list does not turn a box
    // over itself; a click on the box is turned into ToggleTicks for that one row, other clicks
    // only select.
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
  layout_.emplace(dialog(), AnchorOf);
  preview_ = GetDlgItem(dialog(), IDC_IMPORT_PREVIEW);
  box_ = GetDlgItem(dialog(), IDC_IMPORT_TEXT);
  box_fill_.emplace(dialog(), box_, IDT_IMPORT_BOX_FILL);
  ListView_SetExtendedListViewStyle(
      preview_, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  // With the state image in the callback mask, ProvideCell gives each row's tick from
  // rows_.ticked.
  ListView_SetCallbackMask(preview_, LVIS_STATEIMAGEMASK);
  CreatePreviewColumns();
  // Both subclasses get this window as their data; WM_DESTROY removes them.
  SetWindowSubclass(preview_, PreviewKeysProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(box_, PasteBoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(box_, EM_SETLIMITTEXT, kMostPastedBytes, 0);
  InitBelowPreview();

  // No group on show: the current-group option is disabled, the new group is chosen and its name
  // box enabled.
  const bool has_group = !services_.group_on_show.empty();
  SetDlgItemTextW(dialog(), IDC_IMPORT_TO_CURRENT,
                  Widen("导入到当前分组: " + services_.group_on_show).c_str());
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_TO_CURRENT), has_group);
  CheckRadioButton(dialog(), IDC_IMPORT_TO_CURRENT, IDC_IMPORT_TO_NEW,
                   has_group ? IDC_IMPORT_TO_CURRENT : IDC_IMPORT_TO_NEW);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_NEW_GROUP), !has_group);
  CheckRadioButton(dialog(), IDC_IMPORT_ALL_TO_TARGET, IDC_IMPORT_BY_SOURCE,
                   IDC_IMPORT_ALL_TO_TARGET);
  // The existing groups, read once here and again after a failed import; a failed listing gives
  // none, so every source group counts as new.
  existing_groups_ =
      ListGroupNames(services_.documents.program_directory()).value_or(std::vector<std::string>{});

  // The preview first; the box takes the text afterwards, a part at a time.
  pasted_text_ = std::move(initial_text_);
  ReadPaste();
  // ReadFiles ends with ShowPreview, which also shows the paste just read and the given servers.
  ReadFiles(initial_files_);
  // A text over the limit never goes into the box; its problem shows in the summary.
  if (!pasted_text_.empty() && paste_problem_.empty()) {
    box_fill_->Start(Widen(pasted_text_));
  }
  // The box takes the focus when there is nothing to preview, the list otherwise.
  FocusControl(dialog(), pasted_.servers.empty() && from_files_.servers.empty() && given_.empty()
                             ? IDC_IMPORT_TEXT
                             : IDC_IMPORT_PREVIEW);
}

// The drop-down of the fields a name no rule knows is read as, and the date of the
// servers without one.
void ServerImportWindow::InitBelowPreview() {
  HWND fields = GetDlgItem(dialog(), IDC_IMPORT_UNKNOWN_FIELD);
  // Entry 0 is 不导入 and entries 1 to 9 follow kAssignableFields, which is why ShowAssignment adds 1
  // and AssignSelectedName subtracts 1.
  SendMessageW(fields, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"不导入"));
  for (const ImportField field : kAssignableFields) {
    SendMessageW(fields, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Widen(FieldTitle(field)).c_str()));
  }
  HWND picker = GetDlgItem(dialog(), IDC_IMPORT_UNDATED);
  ShowDatesAsDays(picker);
  // The member and the picker start with the same date, so the import uses it when the picker is
  // never changed.
  undated_expiry_ = DefaultUndatedExpiry(services_.clock);
  SetPickerDate(picker, undated_expiry_);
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
  // The box's whole text replaces pasted_text_.
  pasted_text_ = ControlText(dialog(), IDC_IMPORT_TEXT);
  ReadPaste();
  ShowPreview();
}

// Ctrl+V in the box: the text it will hold is read and previewed, and shown, before the
// box lays it out.
void ServerImportWindow::PasteIntoBox() {
  const std::optional<std::string> clipboard = ClipboardText(dialog());
  if (!clipboard) {
    return;
  }
  // A pending quiet read would read the box before the paste is in it, so it is dropped.
  KillTimer(dialog(), IDT_IMPORT_TEXT_QUIET);
  DWORD start = 0;
  DWORD end = 0;
  // The selection and the text are both taken in the box's wide characters, so the positions index
  // the text.
  SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box_, text.data(), static_cast<int>(text.size()))));
  // The selection is kept inside the text and its end not before its start; with "abcdef", a
  // selection 2 to 4 and "XY" on the clipboard, pasted_text_ becomes "abXYef".
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  std::wstring pasted = Widen(*clipboard);
  // pasted_text_ is what the box will hold after the paste, in UTF-8, built with the clipboard
  // text as it was read.
  pasted_text_ = Narrow(text.substr(0, start)) + *clipboard + Narrow(text.substr(end));
  ReadPaste();
  ShowPreview();
  // The preview and summary are painted now, before the box starts filling.
  RedrawWindow(dialog(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (paste_problem_.empty()) {  // a paste over the limit stays out of the box too
    // Only the clipboard text is handed to the fill, not the whole box.
    box_fill_->Start(std::move(pasted));
  }
}

void ServerImportWindow::ReadPaste() {
  // Over the limit nothing is read: the paste gives no rows, and the reason goes into the summary
  // until a later read clears it.
  if (pasted_text_.size() > kMostPastedBytes) {
    pasted_ = {};
    paste_problem_ = "粘贴的文本超过 5 MB，无法读取";
  } else {
    pasted_ = ReadPastedServers(pasted_text_, assigned_);
    paste_problem_.clear();
  }
}

void ServerImportWindow::ChooseFiles() {
  const ChosenFiles chosen = services_.choose_files(dialog());
  // Chosen files replace the files read before; with too_many and no files only the balloon shows.
  if (!chosen.files.empty()) {
    ReadFiles(chosen.files);
  } else if (chosen.too_many) {
    ShowImportBalloon("选择的文件太多，请分几次选择");
  }
}

void ServerImportWindow::ReadFiles(std::span<const std::filesystem::path> files) {
  // The files are kept so AssignSelectedName can read them again with a new field.
  files_.assign(files.begin(), files.end());
  LoadFiles();
  ShowPreview();
  if (!files_problem_.empty()) {
    ShowImportBalloon(files_problem_);
  }
}

void ServerImportWindow::LoadFiles() {
  // Rebuilt from nothing on each call, so a read with new assignments leaves no rows of the last
  // one.
  from_files_ = {};
  files_problem_.clear();
  for (const std::filesystem::path& file : files_) {
    auto read = ReadImportFile(file, services_, assigned_);
    const auto tell = [this](const std::string& problem) {
      // The problems of several files join with "；" into one text for the balloon and summary.
      files_problem_ += (files_problem_.empty() ? "" : "；") + problem;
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
      // Servers past kMostImportedRows, counted over all the files together, are not kept.
      if (from_files_.servers.size() < kMostImportedRows) {
        from_files_.servers.push_back(std::move(server));
      }
    }
    from_files_.other_lines.insert(from_files_.other_lines.end(), servers.other_lines.begin(),
                                   servers.other_lines.end());
    // Unknown names of all the files merge, so each shows once.
    from_files_.unknown_names = JoinedNames(from_files_.unknown_names, servers.unknown_names);
  }
}

// The rows are checked against the group they go to: the one on show, none for a new
// group, or the group named after the source's.
void ServerImportWindow::ShowPreview() {
  // Rows stand in this order, paste, files, given; a server repeated later is the duplicate, so
  // one in both a paste and a file is marked in the file's row.
  std::vector<ImportedServer> servers = pasted_.servers;
  servers.insert(servers.end(), from_files_.servers.begin(), from_files_.servers.end());
  servers.insert(servers.end(), given_.begin(), given_.end());
  other_lines_ = pasted_.other_lines;
  other_lines_.insert(other_lines_.end(), from_files_.other_lines.begin(),
                      from_files_.other_lines.end());
  unknown_names_ = JoinedNames(pasted_.unknown_names, from_files_.unknown_names);
  // The two group-choice buttons are enabled only when some server has a source group; disabled,
  // they make KeepsSourceGroups false even if by-source is checked.
  const bool has_groups = HasSourceGroups(servers);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_ALL_TO_TARGET), has_groups);
  EnableWindow(GetDlgItem(dialog(), IDC_IMPORT_BY_SOURCE), has_groups);
  group_names_.reset();
  if (KeepsSourceGroups()) {
    // Built from the existing groups and the group on show, with empty text in its place for a new
    // group.
    group_names_.emplace(existing_groups_,
                         ImportsIntoNewGroup() ? std::string() : services_.group_on_show);
  }
  // An empty document for a new group, so no row repeats a stored server.
  const JsonDocument none;
  const JsonDocument& target = ImportsIntoNewGroup() ? none : ServersOf(services_.group_on_show);
  rows_ = PreviewImport(
      std::move(servers),
      {target, group_names_ ? &*group_names_ : nullptr,
       [this](const std::string& group) -> const JsonDocument& { return ServersOf(group); }});
  // LVSICF_NOSCROLL keeps the list where it was scrolled when the count changes.
  ListView_SetItemCountEx(preview_, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
  InvalidateRect(preview_, nullptr, FALSE);
  FitStateColumn();
  ShowSummary();
  ShowUnknownNames();
}

// The 状态 column as wide as its longest text, so that every reason shows whole.
void ServerImportWindow::FitStateColumn() {
  std::vector<std::wstring> longest;
  for (const ImportPreviewRow& row : rows_) {
    // A plain "新" with no warning is short, so only other texts are measured.
    if (row.state != ImportRowState::kNew || !row.server.warning.empty()) {
      std::wstring text = Widen(ImportStateText(row));
      if (std::ranges::find(longest, text) == longest.end()) {
        longest.push_back(std::move(text));
      }
      std::ranges::sort(longest, [](const std::wstring& a, const std::wstring& b) {
        return a.size() > b.size();
      });
      // Kept to kMeasuredStates distinct texts, longest first, so the measuring stays bounded:
      // 1000 unreadable rows with three reasons measure three texts.
      longest.resize(std::min(longest.size(), kMeasuredStates));
    }
  }
  const int dpi = static_cast<int>(GetDpiForWindow(dialog()));
  // The width never falls below the column's base, and falls back to it when the long texts are
  // gone.
  int width = ScaleToDpi(kPreviewColumns[kStateColumn].width, dpi);
  for (const std::wstring& text : longest) {
    // The list's own margins around a cell's text.
    width = std::max(width, ListView_GetStringWidth(preview_, text.c_str()) + ScaleToDpi(16, dpi));
  }
  ListView_SetColumnWidth(preview_, kStateColumn, width);
}

// The servers of an existing group, read once for the window; the group on show as the
// program holds it.
const JsonDocument& ServerImportWindow::ServersOf(const std::string& group) {
  if (services_.documents.server_group() == group) {
    return services_.documents.servers();
  }
  // Other groups are loaded once through a separate reader with the pass phrase and kept in
  // group_servers_, which AfterFailedImport clears after writes.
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
    // Indexed by the enum's value: kNew 0, kDuplicate 1, kUnreadable 2.
    ++states[static_cast<std::size_t>(row.state)];
    ticked += row.ticked ? 1 : 0;
  }
  // For example "共 5 行: 新 3，重复 1，无法识别 1；已勾选 3 台".
  std::string summary =
      "共 " + std::to_string(rows_.size()) + " 行: 新 " + std::to_string(states[0]) + "，重复 " +
      std::to_string(states[1]) + "，无法识别 " + std::to_string(states[2]) +
      (other_lines_.empty() ? std::string()
                            : "，其他文字 " + std::to_string(other_lines_.size()) + " 行") +
      "；已勾选 " + std::to_string(ticked) + " 台";
  if (group_names_) {
    std::set<std::string> groups;
    for (const ImportPreviewRow& row : rows_) {
      if (row.ticked) {
        // Groups count by lower-cased name, the target's empty name as one: ticked rows to "",
        // "Web" and "web" give 2 groups.
        groups.insert(LowerAscii(row.group));
      }
    }
    summary += "，分入 " + std::to_string(groups.size()) + " 个分组";
  }
  for (const std::string* problem : {&paste_problem_, &files_problem_}) {
    if (!problem->empty()) {
      summary += "。" + *problem;
    }
  }
  SetControlText(dialog(), IDC_IMPORT_SUMMARY, summary);
  ShowWindow(GetDlgItem(dialog(), IDC_IMPORT_OTHER_LINES),
             other_lines_.empty() ? SW_HIDE : SW_SHOWNA);
  // The date picker shows only while some ticked row has no date.
  ShowUndated(UndatedTickedRows(rows_));
}

// The names no rule knows, and the field the one chosen is read as; hidden when the
// sources have none.
void ServerImportWindow::ShowUnknownNames() {
  const int show = unknown_names_.empty() ? SW_HIDE : SW_SHOWNA;
  for (const int id : {IDC_IMPORT_UNKNOWN_LABEL, IDC_IMPORT_UNKNOWN_NAME, IDC_IMPORT_UNKNOWN_AS,
                       IDC_IMPORT_UNKNOWN_FIELD}) {
    ShowWindow(GetDlgItem(dialog(), id), show);
  }
  SetControlText(dialog(), IDC_IMPORT_UNKNOWN_LABEL, UnknownNamesText(unknown_names_, assigned_));
  HWND names = GetDlgItem(dialog(), IDC_IMPORT_UNKNOWN_NAME);
  // The name chosen before is found again after the list is refilled; when it is gone, the first
  // name is chosen.
  const std::string chosen = ControlText(dialog(), IDC_IMPORT_UNKNOWN_NAME);
  SendMessageW(names, CB_RESETCONTENT, 0, 0);
  int selected = 0;
  for (std::size_t i = 0; i < unknown_names_.size(); ++i) {
    SendMessageW(names, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Widen(unknown_names_[i]).c_str()));
    selected = unknown_names_[i] == chosen ? static_cast<int>(i) : selected;
  }
  SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  ShowAssignment();
}

void ServerImportWindow::ShowAssignment() {
  // A name with no field assigned shows 不导入 at 0; kPassword, at index 3 of kAssignableFields,
  // shows as item 4.
  const auto found = assigned_.find(ControlText(dialog(), IDC_IMPORT_UNKNOWN_NAME));
  int item = 0;
  if (found != assigned_.end()) {
    item = static_cast<int>(std::ranges::find(kAssignableFields, found->second) -
                            kAssignableFields.begin()) +
           1;
  }
  SendDlgItemMessageW(dialog(), IDC_IMPORT_UNKNOWN_FIELD, CB_SETCURSEL, static_cast<WPARAM>(item),
                      0);
}

// The field chosen for the name: the paste and the files are read again with it.
void ServerImportWindow::AssignSelectedName() {
  const std::string name = ControlText(dialog(), IDC_IMPORT_UNKNOWN_NAME);
  const auto item = static_cast<std::size_t>(
      SendDlgItemMessageW(dialog(), IDC_IMPORT_UNKNOWN_FIELD, CB_GETCURSEL, 0, 0));
  if (name.empty()) {
    return;
  }
  if (item >= 1 && item <= kAssignableFields.size()) {
    assigned_[name] = kAssignableFields[item - 1];
  } else {
    assigned_.erase(name);
  }
  // Both the paste and the files use assigned_, so both are read again.
  ReadPaste();
  LoadFiles();
  ShowPreview();
}

void ServerImportWindow::ShowUndated(std::size_t undated) {
  const int show = undated == 0 ? SW_HIDE : SW_SHOWNA;
  ShowWindow(GetDlgItem(dialog(), IDC_IMPORT_UNDATED_LABEL), show);
  ShowWindow(GetDlgItem(dialog(), IDC_IMPORT_UNDATED), show);
  // UndatedText is given the count of ticked rows without a date.
  SetControlText(dialog(), IDC_IMPORT_UNDATED_LABEL, UndatedText(undated));
}

void ServerImportWindow::ShowOtherLines() const {
  MessageBoxW(dialog(), Widen(OtherLinesText(other_lines_)).c_str(), L"其他文字",
              MB_OK | MB_ICONINFORMATION);
}

void ServerImportWindow::ProvideCell(NMLVDISPINFOW& info) const {
  LVITEMW& item = info.item;
  // A request for a row outside rows_ is left unanswered.
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.size()) {
    return;
  }
  const ImportPreviewRow& row = rows_[static_cast<std::size_t>(item.iItem)];
  if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0) {
    const std::wstring text =
        Widen(item.iSubItem == kGroupColumn ? GroupCell(row) : CellText(row, item.iSubItem));
    // Text longer than the buffer is cut to cchTextMax - 1 characters and ended with a null.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.c_str(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if ((item.mask & LVIF_STATE) != 0) {
    // State image 1 is the empty box and 2 the ticked one.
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
  // Rows 3 ticked and 5 not: row 3 decides, so both end unticked; unreadable rows end unticked
  // either way.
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
  // The focused row goes first when it is selected, so the row the user is on decides the new
  // tick.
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
  // Index -1 sets the state on every row.
  ListView_SetItemState(preview_, -1, LVIS_SELECTED, LVIS_SELECTED);
}

bool ServerImportWindow::ImportsIntoNewGroup() const {
  return IsDlgButtonChecked(dialog(), IDC_IMPORT_TO_NEW) == BST_CHECKED;
}

bool ServerImportWindow::KeepsSourceGroups() const {
  // The button may stay checked while disabled, after the sources lose their groups, so both are
  // checked.
  return IsWindowEnabled(GetDlgItem(dialog(), IDC_IMPORT_BY_SOURCE)) != FALSE &&
         IsDlgButtonChecked(dialog(), IDC_IMPORT_BY_SOURCE) == BST_CHECKED;
}

std::string ServerImportWindow::TargetGroup() const {
  // The new group's name is the box's raw text, checked only by ImportTicked.
  return ImportsIntoNewGroup() ? ControlText(dialog(), IDC_IMPORT_NEW_GROUP)
                               : services_.group_on_show;
}

// The group a row goes to, marked when the import makes it.
std::string ServerImportWindow::GroupCell(const ImportPreviewRow& row) const {
  if (row.group.empty()) {
    // An empty group means the target, marked new when the import makes it.
    return TargetGroup() + (ImportsIntoNewGroup() ? std::string(kNewGroupMark) : "");
  }
  // A source group the names do not know, or any when no names are built, is marked new.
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
  // The new group's name is checked only when a ticked row goes to the target; when every ticked
  // row goes to a source group, the name is not used.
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
  // Rows without a date are stored with the picker's date as "yyyy-MM-dd".
  const std::string undated = ExpiryText(undated_expiry_);
  const GroupImportResult result = ImportPlannedGroups(
      services_.documents, plans,
      {services_.data_key, services_.data_key_stored, &services_.locator, undated});
  if (!result.failed_group.empty()) {
    AfterFailedImport(result);
    return;
  }
  // The main list is refilled on the first group written, as saved.
  services_.refill({SaveOutcome::kSaved, false}, result.groups.front(), result.groups_created);
  std::string message = "已导入 " + std::to_string(result.servers) + " 台服务器";
  if (result.groups.size() > 1) {
    message += "到 " + std::to_string(result.groups.size()) + " 个分组";
  }
  // Skipped rows are all rows not stored: unticked, unreadable, and those the plan leaves out.
  if (rows_.size() > result.servers) {
    message += "，跳过 " + std::to_string(rows_.size() - result.servers) + " 行";
  }
  // The dialog ends before the balloon shows on the main window.
  EndDialog(dialog(), IDOK);
  services_.show_main_balloon(message);
}

// The groups written before the failed one stay written: the lists show them, and the
// preview, read again, marks their servers as repeated.
void ServerImportWindow::AfterFailedImport(const GroupImportResult& result) {
  const std::string_view failure = SaveFailureMessage(result.failure.outcome);
  std::string message(failure.empty() ? kSaveFailedMessage : failure);
  // The group is named when it is not the target or something was written; when the target fails
  // first, the message stays plain.
  if (result.failed_group != TargetGroup() || !result.groups.empty()) {
    message = "分组 " + result.failed_group + ": " + message;
  }
  if (!result.groups.empty()) {
    message += "（已导入 " + std::to_string(result.servers) + " 台到 " +
               std::to_string(result.groups.size()) + " 个分组）";
  }
  // When the group on show was written, its list is refilled as saved; otherwise the refill
  // reports how the failed save ended.
  const bool on_show_written =
      std::ranges::find(result.groups, services_.group_on_show) != result.groups.end();
  const ServerChangeResult change =
      on_show_written ? ServerChangeResult{SaveOutcome::kSaved, false} : result.failure;
  services_.refill(change, services_.group_on_show, result.groups_created);
  existing_groups_ =
      ListGroupNames(services_.documents.program_directory()).value_or(std::vector<std::string>{});
  // The groups and the cached servers are read again, so the preview marks the servers just
  // written as repeated.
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
  // The high bit means Ctrl was down when the message came.
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (message == WM_KEYDOWN && wparam == VK_SPACE) {
    window.ToggleSelectedTicks();
    return 0;
  }
  // Char 1 is Ctrl+A; the space and Ctrl+A chars are eaten because their key presses did the work.
  if (message == WM_CHAR && (wparam == L' ' || (control && wparam == 1))) {
    return 0;  // handled on the key press; no incremental search, no beep
  }
  if (message == WM_KEYDOWN && wparam == 'A' && control) {
    window.SelectAllRows();
    return 0;
  }
  // Ctrl+V in the list pastes into the box as well.
  if (message == WM_KEYDOWN && wparam == 'V' && control) {
    window.PasteIntoBox();  // at the end of what the box holds, or over its selection
    return 0;
  }
  if (message == WM_CHAR && control && wparam == 0x16) {
    return 0;  // Ctrl+V, handled on the key press
  }
  return DefSubclassProc(list, message, wparam, lparam);
}

// A paste into the box, by Ctrl+V or its menu, is read before the box takes it.
LRESULT CALLBACK ServerImportWindow::PasteBoxProc(HWND box, UINT message, WPARAM wparam,
                                                  LPARAM lparam, UINT_PTR, DWORD_PTR self) {
  auto& window = *reinterpret_cast<ServerImportWindow*>(self);
  if (message == WM_PASTE) {
    // While the fill is running a paste is dropped; returning 0 without DefSubclassProc means the
    // box never pastes itself, and the text comes in through the fill.
    if (!(window.box_fill_ && window.box_fill_->filling())) {
      window.PasteIntoBox();
    }
    return 0;
  }
  return DefSubclassProc(box, message, wparam, lparam);
}

}  // namespace tarnwick
