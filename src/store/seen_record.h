// A record as the user saw it when they chose a command on it, so that the command acts
// on that record even when the document was read again since: after another program
// changed the file, a record may have moved, been changed or gone.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/json_document.h"

namespace tarnwick {

struct SeenRecord {
  std::size_t index = 0;
  std::string text;  // the record's JSON text; empty when there was no such record
};

// Record index of the document as it is now.
SeenRecord SeeRecord(const JsonDocument& document, std::size_t index);
// Each of the records at indices, in their order.
std::vector<SeenRecord> SeeRecords(const JsonDocument& document,
                                   std::span<const std::size_t> indices);

// Where the seen record is in the document now: its old position when the record there
// is the same, else the first record with the same JSON text. nullopt when it is gone or
// was changed, or when no record was seen.
std::optional<std::size_t> FindSeenRecord(const JsonDocument& document, const SeenRecord& seen);

}  // namespace tarnwick
