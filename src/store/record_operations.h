// The record operations of both registers. A register document's root is an array of
// records, each an object of text members; a record is known by its position.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/json_document.h"
#include "store/record_members.h"

namespace tarnwick {

// Member names of a server record and of an account record, in their stored order.
inline constexpr std::array<std::string_view, 8> kServerRecordKeys = {
    server_member::kAddress,  server_member::kPort,   server_member::kUser,
    server_member::kPassword, server_member::kRemark, server_member::kLocation,
    server_member::kExpiry,   server_member::kFee};
inline constexpr std::array<std::string_view, 6> kAccountRecordKeys = {
    account_member::kAccount, account_member::kPassword, account_member::kFee,
    account_member::kRemark,  account_member::kExpiry,   account_member::kNotes};

// One member of a record. Keys are plain member names: no ".", no "[", not "da".
struct RecordField {
  std::string_view key;
  std::string_view value;
};

// "[" + index + "]." + key: the path of a field of record index.
std::string RecordFieldPath(std::size_t index, std::string_view key);

// The number of records; 0 when the root is no array.
std::size_t RecordCount(const JsonDocument& document);

// The text of member in each of the first count records, an empty text where a record
// lacks it or the document has fewer records.
std::vector<std::string> RecordMemberTexts(const JsonDocument& document, std::string_view member,
                                           std::size_t count);

// Appends a record holding the fields as texts in the given order. A root that is no
// array becomes one.
bool AppendRecord(JsonDocument& document, std::span<const RecordField> fields);

// Rewrites record index with the fields, all members anew; index == RecordCount
// appends.
bool ReplaceRecord(JsonDocument& document, std::size_t index, std::span<const RecordField> fields);

// Removes record index, the others keeping their order. Deleting the last record leaves
// the empty object. False when there is no record index, and then nothing changes.
bool DeleteRecord(JsonDocument& document, std::size_t index);

// Exchanges records first and second whole, with every member they hold. False, with
// nothing changed, when either is not a record of the document.
bool ExchangeRecords(JsonDocument& document, std::size_t first, std::size_t second);

}  // namespace tarnwick
