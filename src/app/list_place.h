// The place kept in a list while it is filled anew: the record selected and the first
// record in view, each found again by its key (see record_key.h). Also the rows selected
// after a delete of several rows and after a change was taken back.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "store/json_document.h"
#include "store/record_key.h"

namespace tarnwick {

// Why the list is filled anew.
enum class Refill {
  // The register was read again (a refresh, a file changed outside): records may have
  // come or gone anywhere, so the place follows its records.
  kReadAgain,
  // The program changed a record (a change, a delete, a move): the rows in view stay,
  // and where the change itself took the selected record away (deleted, or changed in
  // the members of its key) the row that took its place is selected.
  kChanged,
  // The program added a record at the end: it is selected.
  kAdded,
};

struct ListPlace {
  std::optional<RecordKey> selected;
  std::optional<RecordKey> top;  // the first record in view
  int top_row = 0;               // the first row in view
  Refill refill = Refill::kReadAgain;
};

// The row to select once the list shows document; nullopt for none.
std::optional<std::size_t> RowToSelect(const ListPlace& place, const JsonDocument& document,
                                       std::span<const std::string_view> members);

// The record to have first in view once the list shows document, when the place follows
// its records and the first record in view is still there; nullopt when the rows in view
// stay where they were.
std::optional<std::size_t> TopRecord(const ListPlace& place, const JsonDocument& document,
                                     std::span<const std::string_view> members);

// The row to select once the rows deleted (ascending, counted in the list as it was) are
// gone: the first row after the first deleted one that stays, which then stands where
// that one stood; when none after it stays, the last row that stays. nullopt when no row
// stays.
std::optional<std::size_t> RowAfterDelete(std::span<const std::size_t> deleted_rows,
                                          std::size_t row_count);

// The key of record kept, which stays when the records deleted (ascending) are taken out
// of document, with the position it will then have; nullopt when kept is nullopt or no
// record of document.
std::optional<RecordKey> KeyAfterDelete(const JsonDocument& document,
                                        std::optional<std::size_t> kept,
                                        std::span<const std::size_t> deleted,
                                        std::span<const std::string_view> members);

// The records of document that before does not hold, whole and as often as document
// holds them, in stored order: what taking back a change has brought back (records
// deleted or changed by it).
std::vector<std::size_t> RecordsNotIn(const JsonDocument& document, const JsonDocument& before);

}  // namespace tarnwick
