#include "app/list_keys.h"

#include <span>

#include "app/resource.h"

namespace tarnwick {
namespace {

// Modifier bits as ListKeyCommand receives them; a match needs the exact set, so Ctrl+Shift+C
// chooses nothing.
constexpr int kCtrl = 1;
constexpr int kShift = 2;

struct KeyCommand {
  int key;
  int modifiers;
  unsigned command;
};

// Maps the main window's keys to menu commands. Each list has its own table, searched in order for
// an exact key and modifier match. Ctrl+F and F3 also work outside the lists, and Shift+F10 or the
// Apps key alone open a list's menu.
constexpr KeyCommand kServerKeys[] = {
    {kKeyReturn, 0, IDM_CONNECT_SERVER}, {kKeyInsert, 0, IDM_ADD_SERVER},
    {kKeyF2, 0, IDM_MODIFY_SERVER},      {kKeyDelete, 0, IDM_DELETE_SERVER},
    {kKeyC, kCtrl, IDM_COPY_ADDRESS},    {kKeyV, kCtrl, IDM_PASTE_SERVERS},
    {kKeyF5, 0, IDM_REFRESH_LIST},       {kKeyFind, kCtrl, IDM_FIND},
    {kKeyF3, 0, IDM_FIND_NEXT},          {kKeyA, kCtrl, IDM_SELECT_ALL},
};

// Return and F2 both change the account; copy and paste exist only in the server table.
constexpr KeyCommand kAccountKeys[] = {
    {kKeyReturn, 0, IDM_CHANGE_ACCOUNT}, {kKeyF2, 0, IDM_CHANGE_ACCOUNT},
    {kKeyInsert, 0, IDM_ADD_ACCOUNT},    {kKeyDelete, 0, IDM_DELETE_ACCOUNT},
    {kKeyFind, kCtrl, IDM_FIND},         {kKeyF3, 0, IDM_FIND_NEXT},
    {kKeyA, kCtrl, IDM_SELECT_ALL},
};

}  // namespace

std::optional<unsigned> ListKeyCommand(ListKind list, int key, int modifiers) {
  const std::span<const KeyCommand> keys =
      list == ListKind::kServers ? std::span<const KeyCommand>(kServerKeys) : kAccountKeys;
  for (const KeyCommand& entry : keys) {
    if (entry.key == key && entry.modifiers == modifiers) {
      return entry.command;
    }
  }
  return std::nullopt;
}

std::optional<unsigned> WindowKeyCommand(int key, int modifiers) {
  if (key == kKeyFind && modifiers == kCtrl) {
    return IDM_FIND;
  }
  if (key == kKeyF3 && modifiers == 0) {
    return IDM_FIND_NEXT;
  }
  return std::nullopt;
}

bool IsListMenuKey(int key, int modifiers) {
  return (key == kKeyF10 && modifiers == kShift) || (key == kKeyApps && modifiers == 0);
}

}  // namespace tarnwick
