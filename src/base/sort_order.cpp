/*
 * Computes the view order of list rows: the key builders turn each cell into a number, a text key
 * or a missing mark, and SortedOrder stably sorts row indexes by those keys. Also holds the
 * header-click cycle and the settings-file form of a sort.
 */
#include "base/sort_order.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <optional>

#include "base/ascii_text.h"

namespace tarnwick {
namespace {

// Compared byte for byte with the trimmed text after the comma, so any other spelling reads as the
// stored order.
constexpr std::string_view kAscendingWord = "升序";
constexpr std::string_view kDescendingWord = "降序";
// Above every IPv4 address read as a number: other addresses follow them.
constexpr double kAfterEveryIpv4 = 4294967296.0;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A part of a dotted address: one to three digits, at most 255.
std::optional<unsigned> AddressPart(std::string_view part) {
  unsigned value = 0;
  // Longer parts are refused before parsing; leading zeros within three digits pass, so "010"
  // reads as 10.
  if (part.empty() || part.size() > 3) {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (error != std::errc{} || end != part.data() + part.size() || value > 255) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> Ipv4Number(std::string_view text) {
  double number = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = text.find('.');
    // Parts one to three must end at a dot and the fourth must not: "10.0.1" fails at its third
    // part, "1.2.3.4.5" at its fourth.
    if ((part < 3) == (dot == std::string_view::npos)) {
      return std::nullopt;
    }
    const std::optional<unsigned> value = AddressPart(text.substr(0, dot));
    if (!value) {
      return std::nullopt;
    }
    number = number * 256 + *value;
    text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  }
  return number;
}

// Negative when a comes before b in ascending order, positive after, zero when equal.
int CompareValues(const SortKey& a, const SortKey& b) {
  if (a.number != b.number) {
    return a.number < b.number ? -1 : 1;
  }
  return a.text.compare(b.text);
}

}  // namespace

ListSort NextSort(ListSort current, int clicked_column) {
  if (!current.sorted() || current.column != clicked_column) {
    return {clicked_column, SortDirection::kAscending};
  }
  if (current.direction == SortDirection::kAscending) {
    return {clicked_column, SortDirection::kDescending};
  }
  return {};
}

std::string SortSettingText(ListSort sort) {
  if (!sort.sorted()) {
    return {};
  }
  return std::to_string(sort.column) + "," +
         std::string(sort.direction == SortDirection::kAscending ? kAscendingWord
                                                                 : kDescendingWord);
}

ListSort ReadSortSetting(std::string_view text, int column_count) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    return {};
  }
  int column = -1;
  const std::string_view digits = TrimBlanks(text.substr(0, comma));
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), column);
  // The column must parse in full and lie in 0..column_count-1, so "9,升序" for a list of 9 columns
  // reads as the stored order.
  if (error != std::errc{} || end != digits.data() + digits.size() || column < 0 ||
      column >= column_count) {
    return {};
  }
  const std::string_view word = TrimBlanks(text.substr(comma + 1));
  if (word == kAscendingWord) {
    return {column, SortDirection::kAscending};
  }
  if (word == kDescendingWord) {
    return {column, SortDirection::kDescending};
  }
  return {};
}

std::string FoldedTextKey(std::string_view text) {
  return LowerAscii(text);
}

SortKey NumberSortKey(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t length = 0;
  if (length < text.size() && (text[length] == '-' || text[length] == '+')) {
    ++length;
  }
  const std::size_t digits_from = length;
  // Scans a sign, then digits and points; "45 ms" stops after 2 characters and "1e3" after 1, so
  // no exponent is read.
  while (length < text.size() && (IsDigit(text[length]) || text[length] == '.')) {
    ++length;
  }
  // A sign or points with no digit, as "-" or ".", give a missing key.
  if (!std::any_of(text.begin() + static_cast<std::ptrdiff_t>(digits_from),
                   text.begin() + static_cast<std::ptrdiff_t>(length), IsDigit)) {
    return {};
  }
  // from_chars takes no plus sign, and stops at a second point.
  const std::size_t from = text[0] == '+' ? 1 : 0;
  double number = 0;
  // A second point ends the number: "1.2.3" gives 1.2.
  std::from_chars(text.data() + from, text.data() + length, number);
  return {false, number, {}};
}

SortKey DaysSortKey(std::optional<double> days_left) {
  return days_left ? SortKey{false, *days_left, {}} : SortKey{};
}

SortKey AddressSortKey(std::string_view text, const TextSortKey& text_key) {
  text = TrimBlanks(text);
  if (text.empty()) {
    return {};
  }
  if (const std::optional<double> number = Ipv4Number(text)) {
    return {false, *number, {}};
  }
  return {false, kAfterEveryIpv4, text_key(text)};
}

SortKey TextSortKeyOf(std::string_view text, const TextSortKey& text_key) {
  if (TrimBlanks(text).empty()) {
    return {};
  }
  // With number 0 for every text, the order rests on the text key bytes alone.
  return {false, 0, text_key(text)};
}

std::vector<std::size_t> SortedOrder(std::span<const SortKey> keys, SortDirection direction) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (direction == SortDirection::kStored) {
    return order;
  }
  const int sign = direction == SortDirection::kAscending ? 1 : -1;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const SortKey& left = keys[a];
    const SortKey& right = keys[b];
    // Checked outside the sign, so missing rows stay last in descending order too; two missing
    // rows compare equal and keep their stored order.
    if (left.missing || right.missing) {
      return !left.missing && right.missing;
    }
    // Descending flips the comparison, not the order of the result, so under stable_sort equal
    // keys still keep their stored order.
    return sign * CompareValues(left, right) < 0;
  });
  return order;
}

}  // namespace tarnwick
