/*
 * Works out where the selection and the first visible row land after a list is filled again.
 * Records are found again by key through FindRecord, and what happens when a key is missing
 * depends on the Refill reason. The delete helpers work in old row numbers: RowAfterDelete picks a
 * surviving row, and KeyAfterDelete shifts its index by the number of deleted rows below it.
 */
#include "app/list_place.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "store/record_operations.h"

namespace tarnwick {

std::optional<std::size_t> RowToSelect(const ListPlace& place, const JsonDocument& document,
                                       std::span<const std::string_view> members) {
  const std::size_t count = RecordCount(document);
  if (count == 0) {
    return std::nullopt;
  }
  if (place.refill == Refill::kAdded) {
    // An added record is always the last one, so it is selected with no key lookup.
    return count - 1;
  }
  if (!place.selected) {
    return std::nullopt;
  }
  if (const std::optional<std::size_t> found = FindRecord(document, *place.selected, members)) {
    return found;
  }
  if (place.refill == Refill::kChanged) {
    // When the selected record is gone, its old index is clamped: index 7 with 5 records left
    // selects row 4.
    return std::min(place.selected->index, count - 1);
  }
  return std::nullopt;
}

std::optional<std::size_t> TopRecord(const ListPlace& place, const JsonDocument& document,
                                     std::span<const std::string_view> members) {
  if (place.refill == Refill::kReadAgain && place.top) {
    return FindRecord(document, *place.top, members);
  }
  return std::nullopt;
}

std::optional<std::size_t> RowAfterDelete(std::span<const std::size_t> deleted_rows,
                                          std::size_t row_count) {
  // A first deleted row past the end leaves nothing to pick.
  if (deleted_rows.empty() || deleted_rows.front() >= row_count) {
    return std::nullopt;
  }
  const std::size_t first = deleted_rows.front();
  std::size_t row = first;
  // This walks the run of deleted rows that are next to each other. For deleted {2,3,5} of 8 rows,
  // row goes 2, 3, 4 and stops at 5, so old row 4 is chosen.
  for (const std::size_t deleted : deleted_rows) {
    if (deleted != row) {
      break;
    }
    ++row;
  }
  if (row < row_count) {
    return row;
  }
  // When every row from the first deleted one to the end went, the row just above it is chosen;
  // when that was row 0, nothing stays.
  return first > 0 ? std::optional<std::size_t>(first - 1) : std::nullopt;
}

std::optional<RecordKey> KeyAfterDelete(const JsonDocument& document,
                                        std::optional<std::size_t> kept,
                                        std::span<const std::size_t> deleted,
                                        std::span<const std::string_view> members) {
  if (!kept) {
    return std::nullopt;
  }
  std::optional<RecordKey> key = KeyOfRecord(document, *kept, members);
  if (key) {
    // The deleted rows below kept are counted: kept 4 with {2,3,5} deleted gives lower_bound
    // position 2, so the index becomes 2.
    key->index -=
        static_cast<std::size_t>(std::ranges::lower_bound(deleted, *kept) - deleted.begin());
  }
  return key;
}

std::vector<std::size_t> RecordsNotIn(const JsonDocument& document, const JsonDocument& before) {
  std::unordered_map<std::string, std::size_t> held;
  const std::size_t before_count = RecordCount(before);
  for (std::size_t index = 0; index < before_count; ++index) {
    // Whole records are compared by their JSON text and counted, so a record held twice before and
    // three times now reports only its third copy.
    ++held[before.GetElementText(index, "", /*as_json=*/true)];
  }
  std::vector<std::size_t> records;
  const std::size_t count = RecordCount(document);
  for (std::size_t index = 0; index < count; ++index) {
    const auto found = held.find(document.GetElementText(index, "", /*as_json=*/true));
    if (found == held.end() || found->second == 0) {
      records.push_back(index);
    } else {
      --found->second;
    }
  }
  return records;
}

}  // namespace tarnwick
