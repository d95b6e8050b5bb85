/*
 * Tests the keyboard tables. ListKeyCommand maps a key and a modifier mask on one of the two lists
 * to a menu command. WindowKeyCommand covers the find keys that work anywhere in the window, and
 * IsListMenuKey tells which keys open a list's context menu. Modifiers must match exactly, so any
 * extra modifier held gives no command.
 */
#include "app/list_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/resource.h"

namespace tarnwick {
namespace {

// Modifier bits as the functions take them, combined with | as in kCtrl | kShift.
constexpr int kCtrl = 1;
constexpr int kShift = 2;
constexpr int kAlt = 4;

TEST(ListKeysTest, EachKeyChoosesItsCommandOnItsListOnly) {
  struct Case {
    ListKind list;
    int key;
    int modifiers;
    // nullopt where the key must choose no command.
    std::optional<unsigned> command;
  };
  const Case cases[] = {
      {ListKind::kServers, kKeyReturn, 0, IDM_CONNECT_SERVER},
      {ListKind::kServers, kKeyInsert, 0, IDM_ADD_SERVER},
      {ListKind::kServers, kKeyF2, 0, IDM_MODIFY_SERVER},
      {ListKind::kServers, kKeyDelete, 0, IDM_DELETE_SERVER},
      {ListKind::kServers, kKeyC, kCtrl, IDM_COPY_ADDRESS},
      {ListKind::kServers, kKeyF5, 0, IDM_REFRESH_LIST},
      {ListKind::kServers, kKeyFind, kCtrl, IDM_FIND},
      {ListKind::kServers, kKeyF3, 0, IDM_FIND_NEXT},
      {ListKind::kServers, kKeyA, kCtrl, IDM_SELECT_ALL},
      {ListKind::kAccounts, kKeyA, kCtrl, IDM_SELECT_ALL},
      {ListKind::kAccounts, kKeyReturn, 0, IDM_CHANGE_ACCOUNT},
      {ListKind::kAccounts, kKeyF2, 0, IDM_CHANGE_ACCOUNT},
      {ListKind::kAccounts, kKeyInsert, 0, IDM_ADD_ACCOUNT},
      {ListKind::kAccounts, kKeyDelete, 0, IDM_DELETE_ACCOUNT},
      {ListKind::kAccounts, kKeyFind, kCtrl, IDM_FIND},
      {ListKind::kAccounts, kKeyF3, 0, IDM_FIND_NEXT},
      // Keys of the other list, and keys with other modifiers held, choose nothing.
      {ListKind::kAccounts, kKeyC, kCtrl, std::nullopt},
      {ListKind::kAccounts, kKeyF5, 0, std::nullopt},
      {ListKind::kServers, kKeyC, 0, std::nullopt},
      {ListKind::kServers, kKeyFind, 0, std::nullopt},
      {ListKind::kServers, kKeyFind, kCtrl | kShift, std::nullopt},
      {ListKind::kServers, kKeyDelete, kShift, std::nullopt},
      {ListKind::kAccounts, kKeyReturn, kAlt, std::nullopt},
      {ListKind::kServers, kKeyF3, kCtrl, std::nullopt},
      {ListKind::kServers, kKeyA, 0, std::nullopt},
  };
  // The message names the list, key and modifiers, so a failing row can be found in the table.
  for (const Case& c : cases) {
    EXPECT_EQ(ListKeyCommand(c.list, c.key, c.modifiers), c.command)
        << (c.list == ListKind::kServers ? "servers " : "accounts ") << c.key << " with "
        << c.modifiers;
  }
}

TEST(ListKeysTest, FindingWorksFromAnywhereInTheWindow) {
  // Ctrl+Find works with no list in focus; other keys such as Delete stay with the lists.
  EXPECT_EQ(WindowKeyCommand(kKeyFind, kCtrl), IDM_FIND);
  EXPECT_EQ(WindowKeyCommand(kKeyF3, 0), IDM_FIND_NEXT);
  EXPECT_EQ(WindowKeyCommand(kKeyFind, 0), std::nullopt);
  EXPECT_EQ(WindowKeyCommand(kKeyF3, kShift), std::nullopt);
  EXPECT_EQ(WindowKeyCommand(kKeyDelete, 0), std::nullopt);
}

TEST(ListKeysTest, ShiftF10AndTheContextMenuKeyAloneOpenTheMenu) {
  EXPECT_TRUE(IsListMenuKey(kKeyF10, kShift));
  // The context menu key counts only with no modifier held, while F10 needs exactly Shift.
  EXPECT_TRUE(IsListMenuKey(kKeyApps, 0));
  EXPECT_FALSE(IsListMenuKey(kKeyF10, 0));
  EXPECT_FALSE(IsListMenuKey(kKeyF10, kShift | kCtrl));
  EXPECT_FALSE(IsListMenuKey(kKeyApps, kShift));
}

}  // namespace
}  // namespace tarnwick
