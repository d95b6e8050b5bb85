#include "app/list_place.h"

#include <algorithm>

#include "store/record_operations.h"

namespace tarnwick {

std::optional<std::size_t> RowToSelect(const ListPlace& place, const JsonDocument& document,
                                       std::span<const std::string_view> members) {
  const std::size_t count = RecordCount(document);
  if (count == 0) {
    return std::nullopt;
  }
  if (place.refill == Refill::kAdded) {
    return count - 1;
  }
  if (!place.selected) {
    return std::nullopt;
  }
  if (const std::optional<std::size_t> found = FindRecord(document, *place.selected, members)) {
    return found;
  }
  if (place.refill == Refill::kChanged) {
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

}  // namespace tarnwick
