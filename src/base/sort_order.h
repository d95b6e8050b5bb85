// The order a list shows its rows in when a column is sorted: the view's order only, never
// the stored one. Each row gives a key for the column; rows without a value (no number,
// no date, an empty text) come last in either direction, and rows of equal keys keep their
// stored order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

enum class SortDirection { kStored, kAscending, kDescending };

struct ListSort {
  int column = -1;
  SortDirection direction = SortDirection::kStored;

  bool sorted() const { return direction != SortDirection::kStored && column >= 0; }
  bool operator==(const ListSort&) const = default;
};

// A click on a column header: another column sorts ascending; the sorted column goes on to
// descending, then back to the stored order.
ListSort NextSort(ListSort current, int clicked_column);

// The settings-file form of a sort: "6,升序", "6,降序", or empty for the stored order.
std::string SortSettingText(ListSort sort);
// The sort a settings-file form names; the stored order for anything else, and for a
// column the list does not have.
ListSort ReadSortSetting(std::string_view text, int column_count);

// Turns a text into bytes whose byte order is the order users expect of the texts (on
// Windows the locale's sort key).
using TextSortKey = std::function<std::string(std::string_view)>;

// The text with Latin letters folded to lower case: the order of texts where no locale
// order is at hand.
std::string FoldedTextKey(std::string_view text);

// What a row is sorted by: its number, then its text bytes.
struct SortKey {
  bool missing = true;  // no value: last in either direction
  double number = 0;
  std::string text;
};

// The number a cell begins with ("12", "-3", "2.5", "45 ms", " 12元"); missing when it
// begins with none.
SortKey NumberSortKey(std::string_view text);
// Days left by their number; missing for an undated record.
SortKey DaysSortKey(std::optional<double> days_left);
// An IPv4 address by its four parts; any other address after every IPv4 one, by its text.
SortKey AddressSortKey(std::string_view text, const TextSortKey& text_key);
// A text by text_key; missing when empty.
SortKey TextSortKeyOf(std::string_view text, const TextSortKey& text_key);

// The key of each of count rows, as key_of(row) gives it.
template <typename KeyOf>
std::vector<SortKey> SortKeysOf(std::size_t count, KeyOf key_of) {
  std::vector<SortKey> keys;
  keys.reserve(count);
  for (std::size_t row = 0; row < count; ++row) {
    keys.push_back(key_of(row));
  }
  return keys;
}

// The stored positions of the rows in the order direction shows them.
std::vector<std::size_t> SortedOrder(std::span<const SortKey> keys, SortDirection direction);

}  // namespace tarnwick
