/*
 * Matches a conflict copy's records against its group's by each record's text and turns the copy's
 * unmatched records into servers for import. Also builds the Chinese messages that ask about
 * merging a copy or report what became of it.
 */
#include "servers/conflict_copy_servers.h"

#include <set>
#include <string>

#include "store/field_cipher.h"
#include "store/group_file_name.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/seen_record.h"

namespace tarnwick {
namespace {

// A set gives logarithmic lookups and ignores duplicate record texts.
std::set<std::string> RecordTexts(const JsonDocument& document) {
  std::set<std::string> texts;
  for (std::size_t index = 0; index < RecordCount(document); ++index) {
    texts.insert(SeeRecord(document, index).text);
  }
  return texts;
}

// Reads each member of the record at index by its field path. Only the password is deciphered with
// data_key; the other members are taken as stored.
ImportedServer ServerOf(const JsonDocument& copy, std::size_t index, std::string_view data_key) {
  const auto field = [&](std::string_view member) {
    return copy.GetText(RecordFieldPath(index, member));
  };
  ImportedServer server;
  server.address = field(server_member::kAddress);
  server.port = field(server_member::kPort);
  server.user = field(server_member::kUser);
  server.password = DecryptField(field(server_member::kPassword), data_key);
  server.remark = field(server_member::kRemark);
  server.location = field(server_member::kLocation);
  server.expiry = field(server_member::kExpiry);
  server.fee = field(server_member::kFee);
  return server;
}

}  // namespace

std::vector<ImportedServer> ServersOnlyInCopy(const JsonDocument& copy, const JsonDocument& group,
                                              std::string_view data_key) {
  // Copy records go into the same set as the group's, so a record repeated within the copy is
  // offered once. Example: copy texts A, B, A against group text A give only B.
  std::set<std::string> known = RecordTexts(group);
  std::vector<ImportedServer> servers;
  for (std::size_t index = 0; index < RecordCount(copy); ++index) {
    if (known.insert(SeeRecord(copy, index).text).second) {
      servers.push_back(ServerOf(copy, index, data_key));
    }
  }
  return servers;
}

std::string ConflictCopyQuestion(std::string_view copy, std::string_view group,
                                 std::size_t servers) {
  // The quoted group label is built once and used three times in the question.
  const std::string group_text = "分组“" + std::string(group) + "”";
  // The shown file name is the copy name with kGroupFileEnding added. The count is written in
  // decimal, and the two final lines explain the 是 and 否 answers.
  return "同步工具在" + group_text + "旁留下了冲突副本“" + std::string(copy) +
         std::string(kGroupFileEnding) + "”，其中有 " + std::to_string(servers) + " 台服务器不在" +
         group_text + "中。\n\n是：查看这些服务器并合并到" + group_text +
         "，合并后副本移入备份\n否：暂不合并，副本留在原处";
}

std::string ConflictCopyKeptNote(std::string_view copy, std::string_view group) {
  return "冲突副本“" + std::string(copy) + std::string(kGroupFileEnding) +
         "”中的服务器都已在分组“" + std::string(group) + "”中，副本已移入备份";
}

std::string ConflictCopyNotReadMessage(std::string_view copy) {
  return "冲突副本“" + std::string(copy) + std::string(kGroupFileEnding) +
         "”无法完整读取，未合并，副本留在原处";
}

std::string ConflictCopyNotMovedMessage(std::string_view copy) {
  return "冲突副本“" + std::string(copy) + std::string(kGroupFileEnding) +
         "”未能移入备份，副本留在原处";
}

}  // namespace tarnwick
