/*
 * Checks that a RecordsBefore snapshot restores a document's text exactly after AppendRecord,
 * ReplaceRecord, DeleteRecord or ExchangeRecords. Each Case pairs a keep function, which must run
 * on the document before the change, with the change itself. The loop requires the change to
 * succeed and alter the text, then calls Restore and compares against the text saved beforehand.
 * The cases cover empty, non-array and single-record roots, first, middle and last positions, and
 * several deletes.
 */
#include "store/records_before.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// The one record every append and replace writes; it differs from each record in kThree and kOne,
// so every change alters the text.
const std::array<RecordField, 2> kNewRecord = {{{"服务器地址", "9.9.9.9"}, {"备注", "新"}}};

// Records with a member the program does not know and a value that is no text, which a
// take-back must keep too.
constexpr std::string_view kThree =
    R"([{"服务器地址":"1.1.1.1","线路":"CN2"},{"服务器地址":"2.2.2.2","端口":3389},)"
    R"({"服务器地址":"3.3.3.3","备注":"a\nb"}])";
// A single record, so replace and delete can hit the only element.
constexpr std::string_view kOne = R"([{"服务器地址":"1.1.1.1","线路":"CN2"}])";

// name labels failures, document is the starting text, keep takes the snapshot and change performs
// the operation.
struct Case {
  std::string_view name;
  std::string_view document;
  std::function<RecordsBefore(const JsonDocument&)> keep;
  std::function<bool(JsonDocument&)> change;
};

TEST(RecordsBeforeTest, RestoreTakesEachRecordOperationBackExactly) {
  const auto append = [](JsonDocument& d) { return AppendRecord(d, kNewRecord); };
  const auto keep_append = [](const JsonDocument& d) { return RecordsBefore::Append(d); };
  // Each factory returns a closure capturing the index, so one table row holds a matching snapshot
  // and change.
  const auto replace = [](std::size_t i) {
    return [i](JsonDocument& d) { return ReplaceRecord(d, i, kNewRecord); };
  };
  const auto keep_replace = [](std::size_t i) {
    return [i](const JsonDocument& d) { return RecordsBefore::Replace(d, i); };
  };
  const auto remove = [](std::size_t i) {
    return [i](JsonDocument& d) { return DeleteRecord(d, i); };
  };
  const auto keep_remove = [](std::size_t i) {
    return [i](const JsonDocument& d) { return RecordsBefore::Delete(d, i); };
  };
  // The exchange row's snapshot ignores the document: RecordsBefore::Exchange is built from the
  // two indices alone.
  const Case cases[] = {
      {"append to three", kThree, keep_append, append},
      {"append to the empty object", "{}", keep_append, append},
      {"append to an empty array", "[]", keep_append, append},
      {"append to a root that is no array", R"({"x":[1,2]})", keep_append, append},
      {"replace the first", kThree, keep_replace(0), replace(0)},
      {"replace the last", kThree, keep_replace(2), replace(2)},
      {"replace the only", kOne, keep_replace(0), replace(0)},
      {"replace at the end appends", kThree, keep_replace(3), replace(3)},
      {"delete the first", kThree, keep_remove(0), remove(0)},
      {"delete the middle", kThree, keep_remove(1), remove(1)},
      {"delete the last", kThree, keep_remove(2), remove(2)},
      {"delete the only", kOne, keep_remove(0), remove(0)},
      {"delete the first and the last", kThree,
       [](const JsonDocument& d) {
         // DeleteSeveral takes the indices as they stand before any delete; the change deletes
         // from highest to lowest so the first delete does not shift the second index.
         const std::size_t at[] = {0, 2};
         return RecordsBefore::DeleteSeveral(d, at);
       },
       [](JsonDocument& d) { return DeleteRecord(d, 2) && DeleteRecord(d, 0); }},
      {"delete every record", kThree,
       [](const JsonDocument& d) {
         // Deleting all three leaves the empty object, so Restore must rebuild the whole array
         // from it.
         const std::size_t at[] = {0, 1, 2};
         return RecordsBefore::DeleteSeveral(d, at);
       },
       [](JsonDocument& d) {
         return DeleteRecord(d, 2) && DeleteRecord(d, 1) && DeleteRecord(d, 0);
       }},
      {"exchange", kThree, [](const JsonDocument&) { return RecordsBefore::Exchange(2, 0); },
       [](JsonDocument& d) { return ExchangeRecords(d, 2, 0); }},
  };
  for (const Case& c : cases) {
    JsonDocument document;
    ASSERT_TRUE(document.Parse(c.document, /*literal=*/true)) << c.name;
    // The text Restore must reproduce byte for byte.
    const std::string before = document.ToText();
    const RecordsBefore kept = c.keep(document);
    ASSERT_TRUE(c.change(document)) << c.name;
    // Guards against a change that leaves the text unchanged, which would let the restore check
    // pass without testing anything.
    ASSERT_NE(document.ToText(), before) << c.name;
    kept.Restore(document);
    EXPECT_EQ(document.ToText(), before) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
