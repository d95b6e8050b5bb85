/*
 * Wraps a Win32 drop-down combo box that lists the server groups, and runs the dialogs that
 * create, rename and delete a group. The control holds UTF-16 text, so names are widened when
 * added and narrowed when read back. Select reads every entry back instead of asking the control
 * to search. CreateGroup, RenameGroup and DeleteGroup each ask the user first, pass the file work
 * to the group functions, and turn each refused outcome into a message box. None of them touches
 * the selector, so the caller refills or reselects it afterwards.
 */
#include "servers/group_selector_win.h"

#include <windows.h>
#include <commctrl.h>

#include "servers/groups.h"
#include "ui/input_box_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr wchar_t kMessageTitle[] = L"提示";

void Tell(HWND owner, const wchar_t* text) {
  MessageBoxW(owner, text, kMessageTitle, MB_OK);
}

// Reads the entry in two steps: its length first, then its text into a buffer one longer, which
// leaves room for the terminating null the control writes. That null is then cut off. An index
// that is not listed gives CB_ERR and so an empty string.
std::string EntryText(HWND combo, LRESULT entry) {
  const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, entry, 0);
  if (length == CB_ERR) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

}  // namespace

bool GroupSelector::Create(HWND parent, int id) {
  combo_ = CreateWindowExW(0, WC_COMBOBOXW, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                           0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  return combo_ != nullptr;
}

bool GroupSelector::Fill(const std::filesystem::path& directory) {
  return Fill(ListGroupNames(directory));
}

bool GroupSelector::Fill(const std::optional<std::vector<std::string>>& groups) {
  if (!groups) {
    return false;
  }
  // The old entries are cleared only after the listing succeeded, so a failed listing leaves the
  // selector unchanged.
  SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
  for (const std::string& group : *groups) {
    const std::wstring entry = Widen(group);
    SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // On an empty list, selecting index 0 fails in the control, so nothing is selected and Selected
  // returns an empty string.
  SendMessageW(combo_, CB_SETCURSEL, 0, 0);
  return true;
}

std::string GroupSelector::Selected() const {
  const auto selected = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) {
    return {};
  }
  return EntryText(combo_, selected);
}

std::vector<std::string> GroupSelector::Entries() const {
  std::vector<std::string> entries;
  const auto count = SendMessageW(combo_, CB_GETCOUNT, 0, 0);
  for (LRESULT entry = 0; entry < count; ++entry) {
    entries.push_back(EntryText(combo_, entry));
  }
  return entries;
}

// The listed names are compared exactly: CB_FINDSTRINGEXACT ignores case, and two groups
// may differ in case only.
bool GroupSelector::Select(std::string_view group) {
  const std::vector<std::string> entries = Entries();
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    if (entries[entry] == group) {
      // The index found in Entries is the control's own index, because Entries reads the entries
      // in the control's order.
      SendMessageW(combo_, CB_SETCURSEL, entry, 0);
      return true;
    }
  }
  return false;
}

bool CreateGroup(HWND owner, const std::filesystem::path& directory) {
  const auto name = AskText(owner, "新建分组", "请输入分组的名称");
  if (!name) {
    return false;
  }
  switch (CheckNewGroupName(directory, *name)) {
    case NewGroupCheck::kUnusableName:
      Tell(owner, L"无法使用此名字");
      return false;
    case NewGroupCheck::kExists:
      Tell(owner, L"分组已存在");
      return false;
    case NewGroupCheck::kUsable:
      break;
  }
  if (!CreateGroupFile(directory, *name)) {
    Tell(owner, L"分组文件无法写入");
    return false;
  }
  return true;
}

std::optional<std::string> RenameGroup(HWND owner, const std::filesystem::path& directory,
                                       const std::string& group) {
  auto name = AskText(owner, "重命名分组", "请输入分组“" + group + "”的新名称", group);
  // A cancelled box or an unchanged name counts as no rename. Without this, RenameGroupFile would
  // be asked to rename a group onto itself, and CheckNewGroupName would report that name as
  // existing.
  if (!name || *name == group) {
    return std::nullopt;
  }
  switch (RenameGroupFile(directory, group, *name)) {
    case GroupFileChange::kDone:
      return name;
    case GroupFileChange::kUnusableName:
      Tell(owner, L"无法使用此名字");
      break;
    case GroupFileChange::kExists:
      Tell(owner, L"分组已存在");
      break;
    // RenameGroupFile never returns kNotKept, since a rename backs nothing up; it shares the
    // message of a failed rename.
    case GroupFileChange::kNotKept:
    case GroupFileChange::kFailed:
      Tell(owner, L"分组文件无法改名");
      break;
  }
  return std::nullopt;
}

bool DeleteGroup(HWND owner, const std::filesystem::path& directory, const std::string& group,
                 std::size_t servers, const RegisterBackups& backups) {
  const std::wstring question =
      Widen("删除分组“" + group + "”及其中的 " + std::to_string(servers) +
            " 台服务器？\r\n删除前的文件保存在备份中，可以用“恢复...”找回。");
  // MB_DEFBUTTON2 makes "No" the default button, so pressing Enter keeps the group.
  if (MessageBoxW(owner, question.c_str(), L"删除分组",
                  MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) {
    return false;
  }
  switch (DeleteGroupFile(directory, group, backups)) {
    case GroupFileChange::kDone:
      return true;
    case GroupFileChange::kNotKept:
      Tell(owner, L"分组文件无法保存到备份，未删除");
      break;
    // Any other outcome is reported as a failure to remove. This includes kUnusableName and
    // kExists, which DeleteGroupFile never returns.
    default:
      Tell(owner, L"分组文件无法删除");
      break;
  }
  return false;
}

}  // namespace tarnwick
