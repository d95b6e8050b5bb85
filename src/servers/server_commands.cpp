#include "servers/server_commands.h"

#include <algorithm>
#include <array>

#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

char LowerLatin(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringLatinCase(std::string_view text, std::string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char a, char b) { return LowerLatin(a) == LowerLatin(b); });
  return found != text.end() || part.empty();
}

// The members of a stored server, in their stored order.
std::array<RecordField, 8> ServerFields(const ServerRecordTexts& server) {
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
  if (rows == 0) {
    return kEmptyServerListMessage;
  }
  if (!selected || *selected >= rows) {
    return no_selection_message;
  }
  return std::nullopt;
}

std::optional<std::size_t> MoveTarget(int key, int modifiers, std::optional<std::size_t> selected,
                                      std::size_t rows) {
  if (modifiers != 0 || !selected || *selected >= rows) {
    return std::nullopt;
  }
  if (key == kKeyUp && *selected > 0) {
    return *selected - 1;
  }
  if (key == kKeyDown && *selected + 1 < rows) {
    return *selected + 1;
  }
  return std::nullopt;
}

bool IsRemarkSearchKey(int key, int modifiers) {
  return key == kKeyF && modifiers == kModifierCtrl;
}

std::optional<std::size_t> FindRemark(std::span<const std::string> remarks, std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  for (std::size_t row = 0; row < remarks.size(); ++row) {
    if (ContainsIgnoringLatinCase(remarks[row], text)) {
      return row;
    }
  }
  return std::nullopt;
}

ServerChangeResult ChangeServers(AccountDocument& documents, const TakeRecordsBefore& before,
                                 const std::function<bool(JsonDocument&)>& change) {
  if (!documents.ReopenServersIfInUse()) {
    return {SaveOutcome::kNotOpened, false};
  }
  const RecordsBefore taken = before(documents.servers());
  if (!change(documents.servers())) {
    return {};
  }
  const GroupSaveResult save = documents.SaveServerGroup();
  if (!save.saved) {
    taken.Restore(documents.servers());
    return {SaveOutcome::kSaveFailed, false};
  }
  return {SaveOutcome::kSaved, save.default_group_created};
}

ServerChangeResult AddServer(AccountDocument& documents, const ServerRecordTexts& server) {
  return ChangeServers(
      documents, [](const JsonDocument& servers) { return RecordsBefore::Append(servers); },
      [&server](JsonDocument& servers) { return AppendRecord(servers, ServerFields(server)); });
}

ServerChangeResult UpdateServer(AccountDocument& documents, std::size_t index,
                                const ServerRecordTexts& server) {
  return ChangeServers(
      documents,
      [index](const JsonDocument& servers) { return RecordsBefore::Replace(servers, index); },
      [&server, index](JsonDocument& servers) {
        return index < RecordCount(servers) && ReplaceRecord(servers, index, ServerFields(server));
      });
}

ServerChangeResult DeleteServer(AccountDocument& documents, std::size_t index) {
  return ChangeServers(
      documents,
      [index](const JsonDocument& servers) { return RecordsBefore::Delete(servers, index); },
      [index](JsonDocument& servers) { return DeleteRecord(servers, index); });
}

ServerChangeResult MoveServer(AccountDocument& documents, std::size_t from, std::size_t to) {
  return ChangeServers(
      documents, [from, to](const JsonDocument&) { return RecordsBefore::Exchange(from, to); },
      [from, to](JsonDocument& servers) { return ExchangeRecords(servers, from, to); });
}

}  // namespace tarnwick
