// The place kept in a list while it is filled anew: the record selected and the first
// record in view, each found again by its key (see record_key.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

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

}  // namespace tarnwick
