/*
 * Captures a record's identity as the texts of chosen members plus its position. It finds the
 * record again by scanning every record for equal texts, preferring the match closest to the
 * remembered position.
 */
#include "store/record_key.h"

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Values follow the order of members, so FindRecord matches only when given the same member list
// the key was made with.
std::vector<std::string> ValuesOf(const JsonDocument& document, std::size_t index,
                                  std::span<const std::string_view> members) {
  std::vector<std::string> values;
  values.reserve(members.size());
  for (const std::string_view member : members) {
    values.push_back(document.GetText(RecordFieldPath(index, member)));
  }
  return values;
}

std::size_t Distance(std::size_t a, std::size_t b) {
  return a > b ? a - b : b - a;
}

}  // namespace

std::optional<RecordKey> KeyOfRecord(const JsonDocument& document, std::size_t index,
                                     std::span<const std::string_view> members) {
  if (index >= RecordCount(document)) {
    return std::nullopt;
  }
  return RecordKey{ValuesOf(document, index, members), index};
}

std::optional<std::size_t> FindRecord(const JsonDocument& document, const RecordKey& key,
                                      std::span<const std::string_view> members) {
  std::optional<std::size_t> found;
  const std::size_t count = RecordCount(document);
  for (std::size_t index = 0; index < count; ++index) {
    // The distance test runs first, so ValuesOf is built only for a record nearer than the current
    // find. Ties keep the earlier index because the test is strict: with key index 5 and matches
    // at 3 and 7, record 3 wins.
    if ((!found || Distance(index, key.index) < Distance(*found, key.index)) &&
        ValuesOf(document, index, members) == key.values) {
      found = index;
    }
  }
  return found;
}

}  // namespace tarnwick
