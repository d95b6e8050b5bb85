/*
 * Tests the list-sorting helpers in three groups. The first is SortedOrder over per-row keys from
 * NumberSortKey, AddressSortKey and TextSortKeyOf. The second is how NextSort steps a ListSort on
 * header clicks. The third is the round trip of a ListSort through SortSettingText and
 * ReadSortSetting. The Sorted helper builds one key per text, asks SortedOrder for row indices and
 * maps them back to texts, so each case compares a whole order at once.
 */
#include "base/sort_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// The texts in the order the keys sort them.
std::vector<std::string> Sorted(const std::vector<std::string>& texts,
                                SortKey (*key_of)(std::string_view, const TextSortKey&),
                                SortDirection direction) {
  // Keys are pushed in the order of texts, so each row index SortedOrder returns indexes texts
  // directly. Every key function gets FoldedTextKey, and Number ignores it.
  std::vector<SortKey> keys;
  for (const std::string& text : texts) {
    keys.push_back(key_of(text, FoldedTextKey));
  }
  std::vector<std::string> sorted;
  for (const std::size_t row : SortedOrder(keys, direction)) {
    sorted.push_back(texts[row]);
  }
  return sorted;
}

// Adapts NumberSortKey to the key_of signature by dropping the text-key argument, so it fits the
// same Case table as AddressSortKey and TextSortKeyOf.
SortKey Number(std::string_view text, const TextSortKey&) {
  return NumberSortKey(text);
}

TEST(SortOrderTest, EachKindSortsByItsValueWithTheRowsWithoutOneLast) {
  struct Case {
    const char* name;
    SortKey (*key_of)(std::string_view, const TextSortKey&);
    SortDirection direction;
    std::vector<std::string> texts;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"numbers, not their digits",
       Number,
       SortDirection::kAscending,
       {"100", "", "9", "-3", "2.5", "45 ms", "超时", " 12元"},
       {"-3", "2.5", "9", " 12元", "45 ms", "100", "", "超时"}},
      {"numbers descending, the rows without one still last",
       Number,
       SortDirection::kDescending,
       {"9", "", "100", "2.5"},
       {"100", "9", "2.5", ""}},
      {"addresses by their parts, host names after",
       AddressSortKey,
       SortDirection::kAscending,
       {"10.0.0.2", "b.example.com", "9.255.1.1", "", "10.0.0.10", "A.example.com", "1.2.3"},
       {"9.255.1.1", "10.0.0.2", "10.0.0.10", "1.2.3", "A.example.com", "b.example.com", ""}},
      {"addresses descending",
       AddressSortKey,
       SortDirection::kDescending,
       {"10.0.0.2", "host", "10.0.0.10"},
       {"host", "10.0.0.10", "10.0.0.2"}},
      {"texts in either case, empty ones last",
       TextSortKeyOf,
       SortDirection::kAscending,
       {"beta", " ", "Alpha", "alpha", "Gamma"},
       {"Alpha", "alpha", "beta", "Gamma", " "}},
      {"the stored order", TextSortKeyOf, SortDirection::kStored, {"b", "a", ""}, {"b", "a", ""}},
  };
  // The case name is streamed into the failure message, so a mismatch tells which order broke.
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(c.texts, c.key_of, c.direction), c.expected) << c.name;
  }
}

TEST(SortOrderTest, AHeaderClickGoesUpThenDownThenBackToTheStoredOrder) {
  ListSort sort;
  // A default ListSort is unsorted, and the first click on a column sorts it ascending.
  sort = NextSort(sort, 6);
  EXPECT_EQ(sort, (ListSort{6, SortDirection::kAscending}));
  sort = NextSort(sort, 6);
  EXPECT_EQ(sort, (ListSort{6, SortDirection::kDescending}));
  // A click on another column starts that column at ascending, whatever the current column's
  // direction.
  EXPECT_EQ(NextSort(sort, 2), (ListSort{2, SortDirection::kAscending}));
  sort = NextSort(sort, 6);
  // A third click on the same column leaves the list unsorted.
  EXPECT_FALSE(sort.sorted());
}

TEST(SortOrderTest, TheSettingTextReadsBackAndAnythingElseIsTheStoredOrder) {
  for (const ListSort sort :
       {ListSort{0, SortDirection::kAscending}, ListSort{8, SortDirection::kDescending}}) {
    // Column 8 is the last one that reads back with a column count of 9.
    EXPECT_EQ(ReadSortSetting(SortSettingText(sort), 9), sort);
  }
  EXPECT_EQ(SortSettingText({6, SortDirection::kDescending}), "6,降序");
  // An unsorted ListSort writes an empty setting text.
  EXPECT_EQ(SortSettingText({}), "");
  // Each of these reads as unsorted: no direction, a column not below the count of 9, a negative
  // or non-numeric column, an unknown direction word, and another separator.
  for (const std::string_view text : {"", "6", "9,升序", "-1,升序", "x,升序", "6,up", "6;升序"}) {
    EXPECT_FALSE(ReadSortSetting(text, 9).sorted()) << text;
  }
}

}  // namespace
}  // namespace tarnwick
