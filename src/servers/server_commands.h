// The commands on the server list apart from editing: which command may run on the
// selection, deleting and moving a server.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/account_document.h"
#include "store/register_change.h"
#include "store/save_outcome.h"
#include "store/seen_record.h"

namespace tarnwick {

inline constexpr std::string_view kEmptyServerListMessage = "服务器列表是空的!";
inline constexpr std::string_view kSelectServerToModifyMessage = "请选中要修改的服务器！";
inline constexpr std::string_view kSelectServerToDeleteMessage = "请选择要删除的服务器！";
inline constexpr std::string_view kServerDeletedMessage = "删除服务器成功！";

// The message when a command on the selected server cannot run: the empty-list message
// when there are no rows, no_selection_message when no row is selected; nullopt when it
// can run.
std::optional<std::string_view> SelectionRefusal(std::size_t rows,
                                                 std::optional<std::size_t> selected,
                                                 std::string_view no_selection_message);

// Virtual-key codes and modifier bits of the list's keys.
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyF = 70;
inline constexpr int kModifierCtrl = 1;
inline constexpr int kModifierShift = 2;
inline constexpr int kModifierAlt = 4;

// Up or Down without any modifier: the keys that move the selected server.
bool IsMoveKey(int key, int modifiers);

// The row the selected server moves to for a key pressed on the list: Up or Down without
// any modifier, with a neighbour in that direction. nullopt when the key moves nothing.
std::optional<std::size_t> MoveTarget(int key, int modifiers, std::optional<std::size_t> selected,
                                      std::size_t rows);

using ServerChangeResult = RegisterChangeResult;

// The texts of a server as AddServer and UpdateServer store them.
struct ServerRecordTexts {
  std::string address;
  std::string port;
  std::string user;
  std::string enciphered_password;
  std::string remark;
  std::string expiry;
  std::string location;
  std::string fee;
};

// Each change below is made on the loaded group and written to its file; when another
// program changed the file since, it is made again on what the file holds (see
// register_change.h).

// Appends the server to the loaded group (a group without servers gets its first) and
// writes the group.
ServerChangeResult AddServer(AccountDocument& documents, const ServerRecordTexts& server);

// Appends the servers to the loaded group in one write; nothing is stored when the write
// fails.
ServerChangeResult AddServers(AccountDocument& documents,
                              std::span<const ServerRecordTexts> servers);

// Rewrites the server seen (see seen_record.h), every member anew, and writes the group.
ServerChangeResult UpdateServer(AccountDocument& documents, const SeenRecord& seen,
                                const ServerRecordTexts& server);

// Removes server index from the loaded group and writes the group; nothing changes when
// there is no such server.
ServerChangeResult DeleteServer(AccountDocument& documents, std::size_t index);

// Removes the servers at records (positions in the loaded group, any order) in one write;
// nothing changes when one of them is no server of the group.
ServerChangeResult DeleteServers(AccountDocument& documents, std::span<const std::size_t> records);

// Exchanges servers from and to, every member with them, and writes the group; nothing
// changes when either is no server of the group.
ServerChangeResult MoveServer(AccountDocument& documents, std::size_t from, std::size_t to);

}  // namespace tarnwick
