// What one record operation (record_operations.h) is about to overwrite, kept before it
// runs so that it can be taken back exactly when the save after it fails. It keeps one
// record's text, or nothing at all, rather than a copy of every record; only while the
// document holds at most one record, or no array, is the whole document kept.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "store/json_document.h"

namespace tarnwick {

class RecordsBefore {
 public:
  // Before AppendRecord, once or several times.
  static RecordsBefore Append(const JsonDocument& document);
  // Before ReplaceRecord of record index.
  static RecordsBefore Replace(const JsonDocument& document, std::size_t index);
  // Before DeleteRecord of record index.
  static RecordsBefore Delete(const JsonDocument& document, std::size_t index);
  // Before DeleteRecord of each of the records at, given in ascending order, the last first.
  static RecordsBefore DeleteSeveral(const JsonDocument& document, std::span<const std::size_t> at);
  // Before ExchangeRecords of records first and second.
  static RecordsBefore Exchange(std::size_t first, std::size_t second);

  // Puts the document back as it was when this was made. Only for the document this was
  // made from, after its operation succeeded and before anything else changed it.
  void Restore(JsonDocument& document) const;

 private:
  enum class Kind { kWhole, kAppended, kReplaced, kDeleted, kDeletedSeveral, kExchanged };
  RecordsBefore(Kind kind, std::size_t index, std::size_t other = 0);
  static RecordsBefore Whole(const JsonDocument& document);

  Kind kind_;
  std::size_t index_;
  std::size_t other_;
  std::string record_;  // kReplaced, kDeleted: the record's JSON text
  // kDeletedSeveral: each record's position and JSON text, in ascending order.
  std::vector<std::pair<std::size_t, std::string>> records_;
  std::optional<JsonDocument> whole_;  // kWhole
};

}  // namespace tarnwick
