/*
 * Checks whether a command may run on the list's selection, handles the move keys, and turns each
 * server edit into a change run by ChangeServerGroup. A change comes either from a
 * record_operations helper or is built inline from four parts. Those parts are the records seen, a
 * check that they still stand as expected, the RecordsBefore value of the change, and the edit
 * itself on the JSON group.
 */
#include "servers/server_commands.h"

#include <algorithm>
#include <array>

#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/records_before.h"
#include "store/seen_record.h"

namespace tarnwick {
namespace {

// The members of a stored server, in their stored order.
std::array<RecordField, 8> ServerFields(const ServerRecordTexts& server) {
  // The expiry comes before the location here, while ServerRecordTexts lists them the other way
  // round.
  return {{{server_member::kAddress, server.address},
           {server_member::kPort, server.port},
           {server_member::kUser, server.user},
           {server_member::kPassword, server.enciphered_password},
           {server_member::kRemark, server.remark},
           {server_member::kLocation, server.location},
           {server_member::kExpiry, server.expiry},
           {server_member::kFee, server.fee}}};
}

}  // namespace

std::optional<std::string_view> SelectionRefusal(std::size_t rows,
                                                 std::optional<std::size_t> selected,
                                                 std::string_view no_selection_message) {
  // An empty list is refused first, whatever is selected.
  if (rows == 0) {
    return kEmptyServerListMessage;
  }
  // A selection past the last row counts as no selection.
  if (!selected || *selected >= rows) {
    return no_selection_message;
  }
  return std::nullopt;
}

bool IsMoveKey(int key, int modifiers) {
  // Any modifier, Shift included, stops the key from being a move key.
  return (key == kKeyUp || key == kKeyDown) && modifiers == 0;
}

std::optional<std::size_t> MoveTarget(int key, int modifiers, std::optional<std::size_t> selected,
                                      std::size_t rows) {
  if (!IsMoveKey(key, modifiers) || !selected || *selected >= rows) {
    return std::nullopt;
  }
  if (key == kKeyUp && *selected > 0) {
    return *selected - 1;
  }
  // For example, with 3 rows and row 2 selected, Down fails 3 < 3 and gives nullopt; Up from row 0
  // gives nullopt too.
  if (key == kKeyDown && *selected + 1 < rows) {
    return *selected + 1;
  }
  return std::nullopt;
}

ServerChangeResult AddServer(AccountDocument& documents, const ServerRecordTexts& server) {
  const std::array<RecordField, 8> fields = ServerFields(server);
  return ChangeServerGroup(documents, AppendChange(fields));
}

ServerChangeResult AddServers(AccountDocument& documents,
                              std::span<const ServerRecordTexts> servers) {
  // No records are seen and no check is given, so the appends are made on whatever group is
  // current. Each AppendRecord is evaluated before "|| changed", so no append is skipped after the
  // first one that changes the group.
  return ChangeServerGroup(documents,
                           {{},
                            {},
                            [](const JsonDocument& group, std::span<const std::size_t>) {
                              return RecordsBefore::Append(group);
                            },
                            [servers](JsonDocument& group, std::span<const std::size_t>) {
                              bool changed = false;
                              for (const ServerRecordTexts& server : servers) {
                                changed = AppendRecord(group, ServerFields(server)) || changed;
                              }
                              return changed;
                            }});
}

ServerChangeResult UpdateServer(AccountDocument& documents, const SeenRecord& seen,
                                const ServerRecordTexts& server) {
  const std::array<RecordField, 8> fields = ServerFields(server);
  return ChangeServerGroup(documents, ReplaceChange(seen, fields));
}

ServerChangeResult DeleteServer(AccountDocument& documents, std::size_t index) {
  return ChangeServerGroup(documents, DeleteChange(SeeRecord(documents.servers(), index)));
}

ServerChangeResult DeleteServers(AccountDocument& documents, std::span<const std::size_t> records) {
  return ChangeServerGroup(documents,
                           DeleteSeveralChange(SeeRecords(documents.servers(), records)));
}

// The two servers stay neighbours in the same order, wherever they now are.
ServerChangeResult MoveServer(AccountDocument& documents, std::size_t from, std::size_t to) {
  const JsonDocument& servers = documents.servers();
  return ChangeServerGroup(documents, {{SeeRecord(servers, from), SeeRecord(servers, to)},
                                       [from, to](std::span<const std::size_t> at) {
                                         // The two servers pass the check when their distance is
                                         // still to - from. The unsigned wrap is the same on both
                                         // sides: from 3 and to 2, found at 7 and 6, give equal
                                         // values.
                                         return at[1] - at[0] == to - from;
                                       },
                                       [](const JsonDocument&, std::span<const std::size_t> at) {
                                         // Both steps use the positions found now: at[0] is from's
                                         // server and at[1] is to's.
                                         return RecordsBefore::Exchange(at[0], at[1]);
                                       },
                                       [](JsonDocument& servers, std::span<const std::size_t> at) {
                                         return ExchangeRecords(servers, at[0], at[1]);
                                       }});
}

}  // namespace tarnwick
