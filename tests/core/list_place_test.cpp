/*
 * Tests how the list keeps its place across a refill. A ListPlace holds the key of the selected
 * record and of the first record in view, the top row number and the kind of refill. RowToSelect
 * and TopRecord look those keys up in the new document, with fallbacks that depend on the kind of
 * refill. RowAfterDelete and KeyAfterDelete choose the record to select before the rows are
 * deleted, and RecordsNotIn finds which records an undo brought back.
 */
#include "app/list_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Builds a register of server records, one per address, all with the same port and user, so the
// records differ only in address.
JsonDocument Servers(const std::vector<std::string>& addresses) {
  JsonDocument document;
  for (const std::string& address : addresses) {
    const RecordField fields[] = {{server_member::kAddress, address},
                                  {server_member::kPort, "3389"},
                                  {server_member::kUser, "u"}};
    AppendRecord(document, fields);
  }
  return document;
}

const JsonDocument& Before() {
  // Built once and kept: every PlaceOf key is taken from this five-record register, a to e.
  static const JsonDocument before = Servers({"a", "b", "c", "d", "e"});
  return before;
}

// Row selected and first row in view before the refill.
ListPlace PlaceOf(std::optional<std::size_t> selected, std::size_t top, Refill refill) {
  ListPlace place;
  if (selected) {
    // Keys come from the before register, so the selection is found by content in the after
    // register, not by row number.
    place.selected = KeyOfRecord(Before(), *selected, kServerKeyMembers);
  }
  place.top = KeyOfRecord(Before(), top, kServerKeyMembers);
  place.top_row = static_cast<int>(top);
  place.refill = refill;
  return place;
}

TEST(ListPlaceTest, TheSelectedRecordIsFoundAgainAndAfterOwnChangesTheRowInItsPlace) {
  struct Case {
    const char* name;
    ListPlace place;
    std::vector<std::string> after;
    std::optional<std::size_t> row;
  };
  // Traced: in moved, b and c swap, so c is found at row 1. In deleted, b is gone after an own
  // change, and row 1, now c, takes its place. In changed in its key, C2 is not found, but row 2
  // is kept. After an add, the new last row 5 is chosen whatever was selected.
  const std::vector<Case> cases = {
      {"unchanged", PlaceOf(2, 0, Refill::kReadAgain), {"a", "b", "c", "d", "e"}, 2},
      {"moved", PlaceOf(2, 0, Refill::kChanged), {"a", "c", "b", "d", "e"}, 1},
      {"rows added before it", PlaceOf(1, 0, Refill::kReadAgain), {"x", "y", "a", "b", "c"}, 3},
      {"deleted: the next row", PlaceOf(1, 0, Refill::kChanged), {"a", "c", "d", "e"}, 1},
      {"the last deleted: the new last", PlaceOf(4, 0, Refill::kChanged), {"a", "b", "c", "d"}, 3},
      {"changed in its key: the same row",
       PlaceOf(2, 0, Refill::kChanged),
       {"a", "b", "C2", "d", "e"},
       2},
      // Gone from a file read again: no other record is selected in its stead.
      {"gone outside", PlaceOf(1, 0, Refill::kReadAgain), {"a", "c", "d", "e"}, std::nullopt},
      {"nothing left", PlaceOf(0, 0, Refill::kChanged), {}, std::nullopt},
      {"none selected", PlaceOf(std::nullopt, 0, Refill::kChanged), {"a", "b"}, std::nullopt},
      {"added", PlaceOf(std::nullopt, 0, Refill::kAdded), {"a", "b", "c", "d", "e", "f"}, 5},
      {"added while one was selected",
       PlaceOf(0, 0, Refill::kAdded),
       {"a", "b", "c", "d", "e", "f"},
       5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowToSelect(c.place, Servers(c.after), kServerKeyMembers), c.row) << c.name;
  }
}

TEST(ListPlaceTest, TheFirstRecordInViewStaysFirstWhenTheRegisterWasReadAgain) {
  struct Case {
    const char* name;
    ListPlace place;
    std::vector<std::string> after;
    std::optional<std::size_t> top;  // nullopt: the rows in view stay where they are
  };
  // The top record is d at row 3 before the refill; in b, d, e it is found at row 1, and with x
  // added it moves to row 4. If d is gone, or the refill was the program's own change or add,
  // nullopt leaves the view alone.
  const std::vector<Case> cases = {
      {"read again, rows gone before it", PlaceOf(4, 3, Refill::kReadAgain), {"b", "d", "e"}, 1},
      {"read again, rows added before it",
       PlaceOf(4, 3, Refill::kReadAgain),
       {"x", "a", "b", "c", "d", "e"},
       4},
      {"read again, the top record gone",
       PlaceOf(4, 3, Refill::kReadAgain),
       {"a", "b", "c", "e"},
       std::nullopt},
      // An own change keeps the rows in view where they are, also when it moved the
      // record at the top.
      {"moved the top record down",
       PlaceOf(3, 3, Refill::kChanged),
       {"a", "b", "c", "e", "d"},
       std::nullopt},
      {"added",
       PlaceOf(std::nullopt, 3, Refill::kAdded),
       {"a", "b", "c", "d", "e", "f"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TopRecord(c.place, Servers(c.after), kServerKeyMembers), c.top) << c.name;
  }
}

TEST(ListPlaceTest, AfterADeleteTheRowThatStandsWhereTheFirstDeletedRowStoodIsSelected) {
  struct Case {
    const char* name;
    std::vector<std::size_t> deleted;
    std::size_t rows;
    std::optional<std::size_t> row;  // counted in the list before the delete
  };
  // RowAfterDelete takes the first deleted row and returns the first row after it that survives,
  // or else the last surviving row before it: {1, 3} in five rows gives 2, {3, 4, 5} in six rows
  // gives 2, and all rows or none give nullopt.
  const std::vector<Case> cases = {
      {"a block at the start", {0, 1, 2}, 6, 3},
      {"a block in the middle, whatever row had the focus", {1, 2, 3}, 6, 4},
      {"rows apart: the first row between them", {1, 3}, 5, 2},
      {"a block at the end: the last row left", {3, 4, 5}, 6, 2},
      {"rows apart up to the end", {1, 4, 5}, 6, 2},
      {"the last row alone", {4}, 5, 3},
      {"every row", {0, 1, 2}, 3, std::nullopt},
      {"none", {}, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowAfterDelete(c.deleted, c.rows), c.row) << c.name;
  }
}

// The record kept is found again after the delete, also where another record has the same
// key farther away.
TEST(ListPlaceTest, TheRecordKeptAfterADeleteIsSelectedOnceTheRecordsAreGone) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    std::vector<std::size_t> deleted;
    std::optional<std::size_t> row;
  };
  const std::vector<Case> cases = {
      {"a block", {"a", "b", "c", "d", "e", "f"}, {1, 2, 3}, 1},
      {"a twin farther down", {"x", "b", "c", "d", "x", "f", "g", "h", "x"}, {1, 2, 3}, 1},
      {"a block at the end", {"a", "b", "c", "d"}, {2, 3}, 1},
      {"every record", {"a", "b"}, {0, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case builds its own register, since the deletes below change it.
    JsonDocument document = Servers(c.records);
    // In the twin case rows 1 to 3 go, and row 4, an x, is the one kept.
    const std::optional<std::size_t> kept = RowAfterDelete(c.deleted, c.records.size());
    ListPlace place;
    place.refill = Refill::kChanged;
    // The key is taken before the delete, while the kept row still has its old number; in the twin
    // case it must tell the kept x apart from the x records at rows 0 and 8.
    place.selected = KeyAfterDelete(document, kept, c.deleted, kServerKeyMembers);
    // Deleting from the highest row down keeps the lower row numbers valid while the loop runs.
    for (auto record = c.deleted.rbegin(); record != c.deleted.rend(); ++record) {
      ASSERT_TRUE(DeleteRecord(document, *record));
    }
    // The twin case expects row 1: the kept x, not the first x at row 0.
    EXPECT_EQ(RowToSelect(place, document, kServerKeyMembers), c.row) << c.name;
  }
}

TEST(ListPlaceTest, TheRecordsATakenBackChangeBroughtBackAreThoseNotThereBefore) {
  JsonDocument changed = Servers({"a", "b"});
  // Gives b a remark, so the two b records differ in a field that is not part of the key.
  ASSERT_TRUE(changed.SetValue(RecordFieldPath(1, server_member::kRemark), "new"));
  struct Case {
    const char* name;
    JsonDocument document;
    JsonDocument before;
    std::vector<std::size_t> records;
  };
  // RecordsNotIn returns the rows of the document that have no matching record in before, counting
  // twins, so three a records against two leaves row 2. The remark case returns row 1, so whole
  // records are compared, not only keys. An undone add or move returns nothing.
  const std::vector<Case> cases = {
      {"deleted ones back", Servers({"a", "x", "b", "c", "y"}), Servers({"a", "b", "c"}), {1, 4}},
      {"a twin back", Servers({"a", "a", "a"}), Servers({"a", "a"}), {2}},
      {"a change taken back", Servers({"a", "b"}), changed, {1}},
      {"an add taken back", Servers({"a"}), Servers({"a", "b"}), {}},
      {"a move taken back", Servers({"a", "b"}), Servers({"b", "a"}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordsNotIn(c.document, c.before), c.records) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
