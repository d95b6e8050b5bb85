#include "servers/server_import.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/ascii_text.h"
#include "monitor/picked_expiry.h"
#include "servers/server_form.h"
#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

using ServerKey = std::pair<std::string, std::string>;

ServerKey KeyOf(std::string_view address, std::string_view port) {
  return {LowerAscii(address), std::string(port.empty() ? kDefaultImportPort : port)};
}

std::set<ServerKey> KeysOf(const JsonDocument& group) {
  std::set<ServerKey> keys;
  const std::size_t count = RecordCount(group);
  for (std::size_t i = 0; i < count; ++i) {
    keys.insert(KeyOf(group.GetText(RecordFieldPath(i, server_member::kAddress)),
                      group.GetText(RecordFieldPath(i, server_member::kPort))));
  }
  return keys;
}

ServerRecordTexts RecordOf(const AccountDocument& documents, const ImportedServer& server,
                           const ServerImportContext& context) {
  std::string location = server.location;
  if (NeedsLocationLookup(location) && context.locator != nullptr) {
    location = context.locator->LookupLocation(documents.program_directory(), server.address);
  }
  return {server.address,      server.port.empty() ? std::string(kDefaultImportPort) : server.port,
          server.user,         EncryptField(server.password, context.data_key),
          server.remark,       ExpiryTextOfImport(server.expiry, *context.clock),
          std::move(location), server.fee};
}

}  // namespace

std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const JsonDocument& target_group) {
  std::set<ServerKey> seen = KeysOf(target_group);
  std::vector<ImportPreviewRow> rows;
  rows.reserve(servers.size());
  for (ImportedServer& server : servers) {
    ImportPreviewRow row{std::move(server)};
    if (!row.server.problem.empty()) {
      row.state = ImportRowState::kUnreadable;
    } else if (!seen.insert(KeyOf(row.server.address, row.server.port)).second) {
      row.state = ImportRowState::kDuplicate;
    }
    row.ticked = row.state == ImportRowState::kNew;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ImportStateText(const ImportPreviewRow& row) {
  const std::string warning =
      row.server.warning.empty() ? std::string() : " (" + row.server.warning + ")";
  switch (row.state) {
    case ImportRowState::kNew:
      return "新" + warning;
    case ImportRowState::kDuplicate:
      return "重复" + warning;
    case ImportRowState::kUnreadable:
      break;
  }
  return "无法识别: " + row.server.problem;
}

ServerChangeResult ImportServers(AccountDocument& documents,
                                 std::span<const ImportedServer> servers,
                                 const ServerImportContext& context) {
  const bool has_password = std::ranges::any_of(
      servers, [](const ImportedServer& server) { return !server.password.empty(); });
  if (!context.data_key_stored && has_password) {
    return {SaveOutcome::kKeyNotStored, false};
  }
  std::vector<ServerRecordTexts> records;
  records.reserve(servers.size());
  for (const ImportedServer& server : servers) {
    records.push_back(RecordOf(documents, server, context));
  }
  return AddServers(documents, records);
}

}  // namespace tarnwick
