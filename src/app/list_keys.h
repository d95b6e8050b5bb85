// The keys of the two lists: which menu command a key chooses, and which keys open a
// list's menu. The menus show each command's key after a tab.
#pragma once

#include <optional>

namespace tarnwick {

enum class ListKind { kServers, kAccounts };

// Virtual-key codes of the lists' keys.
inline constexpr int kKeyReturn = 0x0D;
inline constexpr int kKeyApps = 0x5D;
inline constexpr int kKeyInsert = 0x2D;
inline constexpr int kKeyDelete = 0x2E;
inline constexpr int kKeyA = 0x41;
inline constexpr int kKeyC = 0x43;
inline constexpr int kKeyV = 0x56;
inline constexpr int kKeyFind = 0x46;  // F
inline constexpr int kKeyF2 = 0x71;
inline constexpr int kKeyF3 = 0x72;
inline constexpr int kKeyF5 = 0x74;
inline constexpr int kKeyF10 = 0x79;

// The menu command a key pressed on the list chooses, with the modifiers held (1 Ctrl,
// 2 Shift, 4 Alt); nullopt for a key that chooses none.
std::optional<unsigned> ListKeyCommand(ListKind list, int key, int modifiers);

// Shift+F10 or the context-menu key alone open the list's menu.
bool IsListMenuKey(int key, int modifiers);

// The command of a key that works wherever the focus lies in the main window: Ctrl+F and
// F3 find on the page on show. nullopt for any other key.
std::optional<unsigned> WindowKeyCommand(int key, int modifiers);

}  // namespace tarnwick
