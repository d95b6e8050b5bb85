// A record known by the members that tell it apart, to find it again once its register
// was read anew: a server by address, port and user, an account by its 账号.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/json_document.h"
#include "store/record_members.h"

namespace tarnwick {

inline constexpr std::array<std::string_view, 3> kServerKeyMembers = {
    server_member::kAddress, server_member::kPort, server_member::kUser};
inline constexpr std::array<std::string_view, 1> kAccountKeyMembers = {account_member::kAccount};

struct RecordKey {
  std::vector<std::string> values;  // the texts of the members, in their order
  std::size_t index = 0;            // where the record was
};

// The key of record index; nullopt when there is no such record.
std::optional<RecordKey> KeyOfRecord(const JsonDocument& document, std::size_t index,
                                     std::span<const std::string_view> members);

// The record whose members hold the key's texts; of several, the one nearest the key's
// position. nullopt when none does.
std::optional<std::size_t> FindRecord(const JsonDocument& document, const RecordKey& key,
                                      std::span<const std::string_view> members);

}  // namespace tarnwick
