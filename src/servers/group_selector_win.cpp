#include "servers/group_selector_win.h"

#include <windows.h>

#include "app/main_window_win.h"
#include "app/program.h"
#include "servers/groups.h"
#include "servers/server_list_win.h"
#include "ui/input_box_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

constexpr wchar_t kMessageTitle[] = L"提示";

void Tell(MainWindow& window, const wchar_t* text) {
  MessageBoxW(window.hwnd(), text, kMessageTitle, MB_OK);
}

}  // namespace

void FillGroupSelector(MainWindow& window) {
  HWND selector = window.controls().group_selector;
  SendMessageW(selector, CB_RESETCONTENT, 0, 0);
  for (const std::string& group : ListGroupNames(window.program().directory)) {
    const std::wstring entry = Widen(group);
    SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SendMessageW(selector, CB_SETCURSEL, 0, 0);
}

std::string SelectedGroup(MainWindow& window) {
  HWND selector = window.controls().group_selector;
  const auto selected = SendMessageW(selector, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) {
    return {};
  }
  const auto length = SendMessageW(selector, CB_GETLBTEXTLEN, selected, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(selector, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

void CreateGroup(MainWindow& window) {
  const auto name = AskText(window.hwnd(), "新建分组", "请输入分组的名称");
  if (!name) {
    return;
  }
  const std::filesystem::path& directory = window.program().directory;
  switch (CheckNewGroupName(directory, *name)) {
    case NewGroupCheck::kUnusableName:
      Tell(window, L"无法使用此名字");
      return;
    case NewGroupCheck::kExists:
      Tell(window, L"分组已存在");
      return;
    case NewGroupCheck::kUsable:
      break;
  }
  if (!CreateGroupFile(directory, *name)) {
    Tell(window, L"分组文件无法写入");
    return;
  }
  FillGroupSelector(window);
  FillServerList(window);
}

}  // namespace tarnwick
