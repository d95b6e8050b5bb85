/*
 * Takes a record's JSON text when a command is chosen and later finds that record again by its
 * text, first at its old index and then by scanning all records.
 */
#include "store/seen_record.h"

#include "store/record_operations.h"

namespace tarnwick {
namespace {

std::string RecordText(const JsonDocument& document, std::size_t index) {
  return document.GetElementText(index, "", /*as_json=*/true);
}

}  // namespace

SeenRecord SeeRecord(const JsonDocument& document, std::size_t index) {
  // An index past the end yields empty text, which FindSeenRecord then reports as not found.
  if (index >= RecordCount(document)) {
    return {index, {}};
  }
  return {index, RecordText(document, index)};
}

std::vector<SeenRecord> SeeRecords(const JsonDocument& document,
                                   std::span<const std::size_t> indices) {
  std::vector<SeenRecord> seen;
  seen.reserve(indices.size());
  for (const std::size_t index : indices) {
    seen.push_back(SeeRecord(document, index));
  }
  return seen;
}

std::optional<std::size_t> FindSeenRecord(const JsonDocument& document, const SeenRecord& seen) {
  if (seen.text.empty()) {
    return std::nullopt;
  }
  const std::size_t count = RecordCount(document);
  // The old position is tried first so that, among identical records, the one the user saw wins;
  // e.g. seen at 3 but an insertion moved it to 4, the check at 3 fails and the scan returns 4.
  if (seen.index < count && RecordText(document, seen.index) == seen.text) {
    return seen.index;
  }
  for (std::size_t index = 0; index < count; ++index) {
    if (RecordText(document, index) == seen.text) {
      return index;
    }
  }
  return std::nullopt;
}

}  // namespace tarnwick
