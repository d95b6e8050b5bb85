// The import's decisions: which of the servers read from a paste or a file are new to the
// target group, which repeat a server, and the import of those the user ticked.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "servers/imported_server.h"
#include "servers/ip_location_state.h"
#include "servers/server_commands.h"
#include "store/account_document.h"
#include "store/json_document.h"

namespace tarnwick {

inline constexpr std::string_view kDefaultImportPort = "3389";

enum class ImportRowState { kNew, kDuplicate, kUnreadable };

struct ImportPreviewRow {
  ImportedServer server;
  ImportRowState state = ImportRowState::kNew;
  bool ticked = true;  // new rows are ticked, the others not; unreadable ones cannot be
};

// The rows in their order, each against the servers of the target group (empty for a new
// group) and the rows before it: a server of the same address (Latin letters in any case)
// and port ("3389" when none is named) is a duplicate.
std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const JsonDocument& target_group);

// The 状态 column: "新", "重复" or "无法识别: <reason>".
std::string ImportStateText(const ImportPreviewRow& row);

struct ServerImportContext {
  std::string_view data_key;
  bool data_key_stored = true;
  IpLocationState* locator = nullptr;  // looks up the locations left empty; may be null
  const Clock* clock = nullptr;        // dates the servers whose expiry is no date
};

// Appends the servers to the loaded group in one write, each stored as the editor stores
// a new server: the password enciphered with the data key, "3389" for a missing port, the
// location looked up when none is given, the expiry as "yyyy-MM-dd" (today when the
// source names no date). Nothing is stored when a password would be enciphered with a key
// that is not stored (kKeyNotStored) or when the write fails.
ServerChangeResult ImportServers(AccountDocument& documents,
                                 std::span<const ImportedServer> servers,
                                 const ServerImportContext& context);

}  // namespace tarnwick
