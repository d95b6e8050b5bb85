// The import's decisions: which of the servers read from a paste or a file are new to the
// target group, which repeat a server, and the import of those the user ticked.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "servers/import_groups.h"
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
  // The group it goes to when the import keeps the source's groups; empty for the
  // target group.
  std::string group;
};

// The rows in their order, each against the servers of the target group (empty for a new
// group) and the rows before it: a server of the same address (Latin letters in any case)
// and port ("3389" when none is named) is a duplicate.
std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const JsonDocument& target_group);

// Where the servers of an import go, for the preview: all to the target group, or each
// with a group of its own in the source to the group named after that one.
struct ImportDestinations {
  const JsonDocument& target;  // the servers of the target group (none for a new group)
  // Keeps the source's groups, named by names; the servers without one go to the target.
  const ImportGroupNames* by_source = nullptr;
  // The servers of an existing group.
  std::function<const JsonDocument&(const std::string& group)> servers_of;
};

// As above, each row against the group it goes to and the rows before it that go there.
std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const ImportDestinations& destinations);

// Whether any of the servers has a group in its source.
bool HasSourceGroups(std::span<const ImportedServer> servers);

// The 状态 column: "新", "重复" or "无法识别: <reason>"; the warning of a server that can
// be imported follows in brackets ("新 (密码无法解密)").
std::string ImportStateText(const ImportPreviewRow& row);

struct ServerImportContext {
  std::string_view data_key;
  bool data_key_stored = true;
  IpLocationState* locator = nullptr;  // looks up the locations left empty; may be null
  // The expiry, "yyyy-MM-dd", of the servers whose source names no date.
  std::string_view undated_expiry;
};

// Whether the source names an expiry date of the server, one that reads as a date.
bool HasExpiryDate(const ImportedServer& server);
// The ticked rows whose source names no expiry date.
std::size_t UndatedTickedRows(std::span<const ImportPreviewRow> rows);
// The date the preview offers the rows without one at first: one month from today (the
// last day of the next month when it is shorter), at 00:00.
double DefaultUndatedExpiry(const Clock& clock);
// The date as an import stores it: "yyyy-MM-dd".
std::string ExpiryText(double date);

// Appends the servers to the loaded group in one write, each stored as the editor stores
// a new server: the password enciphered with the data key, "3389" for a missing port, the
// location looked up when none is given, the expiry as "yyyy-MM-dd" (undated_expiry when
// the source names no date). Nothing is stored when a password would be enciphered with
// a key that is not stored (kKeyNotStored) or when the write fails.
ServerChangeResult ImportServers(AccountDocument& documents,
                                 std::span<const ImportedServer> servers,
                                 const ServerImportContext& context);

// The servers one save puts into one group.
struct ImportGroupPlan {
  std::string group;
  bool create = false;  // the group is new: its file appears with its servers
  std::vector<ImportedServer> servers;
};

// The ticked rows, group by group: the target group first (target_is_new: it is made),
// then the others in the order their first row stands. A group named twice in different
// cases of Latin letters is one group, and a server already planned for a group (the same
// address and port) is not planned for it again.
std::vector<ImportGroupPlan> PlanImport(std::span<const ImportPreviewRow> rows,
                                        std::string_view target, bool target_is_new,
                                        const ImportGroupNames& names);

struct GroupImportResult {
  std::size_t servers = 0;          // stored, in every group written
  std::vector<std::string> groups;  // written, in order
  bool groups_created = false;      // a group's file was made (and kept)
  std::string failed_group;         // the group that could not be written; empty when none
  ServerChangeResult failure;       // how its save ended
  // A save that read a group again from its file, so the list must be filled again.
  bool read_again = false;
};

// One save per group through ImportServers, in the order of the plans; the file of a new
// group appears only with its servers, in that one write. It stops at the first group
// that cannot be written; the groups written before stay written. The server document
// holds the last group loaded afterwards.
GroupImportResult ImportPlannedGroups(AccountDocument& documents,
                                      std::span<const ImportGroupPlan> plans,
                                      const ServerImportContext& context);

}  // namespace tarnwick
