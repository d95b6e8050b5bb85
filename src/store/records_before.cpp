/*
 * Each factory looks at the document before an operation and keeps the least that undoes it: a
 * record count for appends, one record's JSON text for a replace or delete, position and text
 * pairs for a multiple delete, or just two positions for an exchange. It keeps a full copy where
 * the operation may change the root itself. Restore switches on the kind and reverses the
 * operation with the matching element call.
 */
#include "store/records_before.h"

#include "store/record_operations.h"

namespace tarnwick {

RecordsBefore::RecordsBefore(Kind kind, std::size_t index, std::size_t other)
    : kind_(kind), index_(index), other_(other) {}

RecordsBefore RecordsBefore::Whole(const JsonDocument& document) {
  // The index is not used by a whole copy.
  RecordsBefore before(Kind::kWhole, 0);
  before.whole_ = document;
  return before;
}

// An append to a document without records may turn its root into an array.
RecordsBefore RecordsBefore::Append(const JsonDocument& document) {
  const std::size_t count = RecordCount(document);
  // With records present, the count before the appends is kept; Restore removes every record from
  // that position on.
  return count == 0 ? Whole(document) : RecordsBefore(Kind::kAppended, count);
}

RecordsBefore RecordsBefore::Replace(const JsonDocument& document, std::size_t index) {
  if (index >= RecordCount(document)) {
    // A replace at or past the end acts as an append, so it is undone like one.
    return Append(document);
  }
  RecordsBefore before(Kind::kReplaced, index);
  before.record_ = document.GetElementText(index, "", /*as_json=*/true);
  return before;
}

// Deleting the only record leaves the empty object in place of the array.
RecordsBefore RecordsBefore::Delete(const JsonDocument& document, std::size_t index) {
  if (RecordCount(document) <= 1) {
    return Whole(document);
  }
  RecordsBefore before(Kind::kDeleted, index);
  before.record_ = document.GetElementText(index, "", /*as_json=*/true);
  return before;
}

// Deleting every record leaves the empty object in place of the array.
RecordsBefore RecordsBefore::DeleteSeveral(const JsonDocument& document,
                                           std::span<const std::size_t> at) {
  // For example, with 3 records, at = {0, 1, 2} keeps the whole document, while at = {0, 2} keeps
  // two record texts.
  if (at.size() >= RecordCount(document)) {
    return Whole(document);
  }
  RecordsBefore before(Kind::kDeletedSeveral, 0);
  before.records_.reserve(at.size());
  for (const std::size_t index : at) {
    // All texts are read before any deletion, so each pair holds the record's position in the
    // untouched document.
    before.records_.emplace_back(index, document.GetElementText(index, "", /*as_json=*/true));
  }
  return before;
}

RecordsBefore RecordsBefore::Exchange(std::size_t first, std::size_t second) {
  return RecordsBefore(Kind::kExchanged, first, second);
}

void RecordsBefore::Restore(JsonDocument& document) const {
  switch (kind_) {
    case Kind::kWhole:
      document = *whole_;
      break;
    case Kind::kAppended:
      // Removes from the end down to the old count, undoing any number of appends. For example,
      // going from 4 back to 6 records removes record 5, then record 4.
      for (std::size_t count = RecordCount(document); count > index_; --count) {
        document.RemoveElement(count - 1, "");
      }
      break;
    case Kind::kReplaced:
      document.SetElement(index_, "", record_, /*as_json=*/true);
      break;
    case Kind::kDeleted:
      // Inserting at its old position pushes the later records back to where they were.
      document.InsertElement(index_, record_, "", /*as_json=*/true);
      break;
    case Kind::kDeletedSeveral:
      // Reinserting in ascending order rebuilds the positions. For example, deleting 1 and 3 from
      // [a,b,c,d,e] leaves [a,c,e]; inserting b at 1 gives [a,b,c,e], and d at 3 gives
      // [a,b,c,d,e].
      for (const auto& [index, record] : records_) {
        document.InsertElement(index, record, "", /*as_json=*/true);
      }
      break;
    case Kind::kExchanged:
      // Exchanging the same two positions again is its own inverse.
      ExchangeRecords(document, index_, other_);
      break;
  }
}

}  // namespace tarnwick
