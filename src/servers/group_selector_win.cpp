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
  SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
  for (const std::string& group : *groups) {
    const std::wstring entry = Widen(group);
    SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SendMessageW(combo_, CB_SETCURSEL, 0, 0);
  return true;
}

std::string GroupSelector::Selected() const {
  const auto selected = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) {
    return {};
  }
  const auto length = SendMessageW(combo_, CB_GETLBTEXTLEN, selected, 0);
  if (length == CB_ERR) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo_, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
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

}  // namespace tarnwick
