/*
 * Runs the modal restore dialog: a file selector, the versions kept of the selected file, and the
 * records the selected version would change. OnCreated fills the selector and the columns.
 * ShowChoice loads rows_ for choice_ and selects the first row, and ShowChanges refills the change
 * list from rows_ for whichever row is selected, also on each selection notification. OnRestore
 * asks for confirmation and stores the choice and version in chosen_, which ShowModal returns once
 * the dialog ends. A cancel leaves chosen_ empty.
 */
#include "store/restore_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include <string_view>
#include <utility>

#include "store/backup_name.h"
#include "store/restore_resources.h"
#include "ui/dialog_controls_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

struct Column {
  const wchar_t* title;
  int share;  // percent of the list's width
};
// The shares add up to 100 in each table, so the columns together fill the width that AddColumns
// measures.
constexpr Column kVersionColumns[] = {{L"时间", 42}, {L"记录数", 18}, {L"与当前文件相比", 40}};
constexpr Column kChangeColumns[] = {{L"变动", 20}, {L"记录", 80}};

template <std::size_t N>
void AddColumns(HWND list, const Column (&columns)[N]) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  RECT client{};
  GetClientRect(list, &client);
  // The scroll bar's width is set aside for when the list scrolls. For example, with a client 500
  // wide and a 17-pixel bar, share 42 gives MulDiv(483, 42, 100) = 203.
  const int width = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
  for (int i = 0; i < static_cast<int>(N); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    column.cx = MulDiv(width, columns[i].share, 100);
    ListView_InsertColumn(list, i, &column);
  }
}

// The first cell inserts the row at the end, and the later cells fill its subitems. text needs to
// last only through each call, because the list view copies item text.
void AddRow(HWND list, std::initializer_list<std::string_view> cells) {
  const int row = ListView_GetItemCount(list);
  int column = 0;
  for (const std::string_view cell : cells) {
    std::wstring text = Widen(cell);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text.data();
    if (column++ == 0) {
      ListView_InsertItem(list, &item);
    } else {
      ListView_SetItem(list, &item);
    }
  }
}

// What the label over the changes says about the selected version.
std::string ChangesLabel(const VersionComparison& comparison) {
  // The unreadable states explain why no records are listed; only a compared version reaches the
  // wording about order.
  switch (comparison.summary.state) {
    case VersionSummary::State::kVersionUnreadable:
      return "此版本无法读取，不能列出变动的记录";
    case VersionSummary::State::kCurrentUnreadable:
      return "当前文件无法读取，不能列出变动的记录";
    case VersionSummary::State::kCompared:
      break;
  }
  const bool reordered = comparison.summary.reordered;
  if (comparison.changes.empty()) {
    return reordered ? "顺序不同：恢复此版本只改变记录的顺序" : "恢复此版本不会改变任何记录";
  }
  return reordered ? "恢复此版本将改变的记录（顺序也不同）：" : "恢复此版本将改变的记录：";
}

}  // namespace

RestoreWindow::RestoreWindow(RestoreWindowInput input) : input_(std::move(input)) {}

std::optional<ChosenVersion> RestoreWindow::ShowModal(HWND owner) {
  // Cleared first so that a second ShowModal does not return the previous run's choice.
  chosen_.reset();
  RunModal(owner, IDD_RESTORE);
  return std::move(chosen_);
}

INT_PTR RestoreWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnCreated();
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          OnRestore();
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog(), IDCANCEL);
          return TRUE;
        case IDC_RESTORE_FILE:
          if (HIWORD(wparam) == CBN_SELCHANGE) {
            // The selected index is taken as the index into input_.choices; ShowChoice checks it
            // against their count before using it.
            choice_ = static_cast<std::size_t>(
                SendDlgItemMessageW(dialog(), IDC_RESTORE_FILE, CB_GETCURSEL, 0, 0));
            ShowChoice();
          }
          return TRUE;
        default:
          return FALSE;
      }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      // Only state changes in the versions list reach ShowChanges, so inserting rows or setting
      // text does not refill the change list.
      if (header.idFrom == IDC_RESTORE_VERSIONS && header.code == LVN_ITEMCHANGED &&
          (reinterpret_cast<const NMLISTVIEW&>(header).uChanged & LVIF_STATE) != 0) {
        ShowChanges();
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void RestoreWindow::OnCreated() {
  // The label follows the first choice: a choice with a group means server groups, one without
  // means the account file.
  const bool groups = !input_.choices.empty() && !input_.choices.front().group.empty();
  SetControlText(dialog(), IDC_RESTORE_FILE_LABEL, groups ? "分组：" : "文件：");
  HWND selector = GetDlgItem(dialog(), IDC_RESTORE_FILE);
  for (const RestoreChoice& choice : input_.choices) {
    SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(choice.label).c_str()));
  }
  // A shown index out of range falls back to the first choice.
  choice_ = input_.shown < input_.choices.size() ? input_.shown : 0;
  SendMessageW(selector, CB_SETCURSEL, choice_, 0);
  // With a single choice there is nothing to pick, so the selector is disabled.
  EnableWindow(selector, input_.choices.size() > 1);
  AddColumns(GetDlgItem(dialog(), IDC_RESTORE_VERSIONS), kVersionColumns);
  AddColumns(GetDlgItem(dialog(), IDC_RESTORE_CHANGES), kChangeColumns);
  ShowChoice();
  SetFocus(GetDlgItem(dialog(), IDC_RESTORE_VERSIONS));
}

void RestoreWindow::ShowChoice() {
  HWND list = GetDlgItem(dialog(), IDC_RESTORE_VERSIONS);
  ListView_DeleteAllItems(list);
  rows_.clear();
  // With no valid choice rows_ stays empty, the OK button is disabled, and the label says that no
  // versions are kept.
  if (choice_ < input_.choices.size()) {
    rows_ = ListVersionRows(input_.program_directory, input_.choices[choice_].file_name,
                            input_.pass_phrase);
  }
  for (const VersionRow& row : rows_) {
    // An unreadable version shows an empty record count instead of a number it could not get.
    const bool readable = row.comparison.summary.state != VersionSummary::State::kVersionUnreadable;
    AddRow(list, {DisplayTime(row.version.name),
                  readable ? std::to_string(row.comparison.version_records) : "",
                  FormatVersionSummary(row.comparison.summary)});
  }
  SetControlText(dialog(), IDC_RESTORE_VERSIONS_LABEL,
                 rows_.empty() ? "备份中没有此文件的版本"
                               : "保存的版本（" + std::to_string(rows_.size()) + "）：");
  EnableWindow(GetDlgItem(dialog(), IDOK), !rows_.empty());
  if (!rows_.empty()) {
    // Selecting the first row raises LVN_ITEMCHANGED, which already calls ShowChanges. The
    // explicit call below also covers an empty list, where no notification comes.
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  ShowChanges();
}

std::optional<std::size_t> RestoreWindow::SelectedVersion() const {
  const int row =
      ListView_GetNextItem(GetDlgItem(dialog(), IDC_RESTORE_VERSIONS), -1, LVNI_SELECTED);
  // Guards against a row the list has but rows_ lacks, so every caller can index rows_ with the
  // result.
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(row);
}

void RestoreWindow::ShowChanges() {
  HWND list = GetDlgItem(dialog(), IDC_RESTORE_CHANGES);
  // Redrawing is off while the rows are replaced, so the list is painted once.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  const std::optional<std::size_t> selected = SelectedVersion();
  if (selected) {
    for (const VersionChange& change : rows_[*selected].comparison.changes) {
      AddRow(list, {VersionChangeText(change.kind), change.record});
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SetControlText(
      dialog(), IDC_RESTORE_CHANGES_LABEL,
      selected ? ChangesLabel(rows_[*selected].comparison) : "选择一个版本以查看变动的记录");
}

void RestoreWindow::OnRestore() {
  const std::optional<std::size_t> selected = SelectedVersion();
  if (!selected) {
    MessageBeep(MB_OK);
    return;
  }
  // choice_ is in range here, because a selected row exists only when ShowChoice filled rows_ from
  // input_.choices[choice_].
  const RestoreChoice& choice = input_.choices[choice_];
  const std::string question = "把“" + choice.label + "”恢复为 " +
                               DisplayTime(rows_[*selected].version.name) +
                               " 保存的版本吗？\n当前文件会先保存为一个版本。";
  if (MessageBoxW(dialog(), Widen(question).c_str(), L"Tarnwick", MB_OKCANCEL | MB_ICONQUESTION) !=
      IDOK) {
    return;
  }
  // Nothing is written here: ShowModal returns the choice for the caller to act on. Cancelling the
  // question leaves the dialog open.
  chosen_ = ChosenVersion{choice, rows_[*selected].version};
  EndDialog(dialog(), IDOK);
}

}  // namespace tarnwick
