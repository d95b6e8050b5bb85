/*
 * Tests the record functions on a JsonDocument whose root is an array of objects: field paths,
 * append, replace, delete and exchange by index. Server and ServerText build one eight-member
 * server record twice, as fields and as the exact compact text ToText should give, so each test
 * can compare whole documents. The cases show that an unparsable or non-array root counts as no
 * records and becomes an array on the first append. Deleting the last record leaves "{}", and
 * out-of-range indices return false without a change, except replace at index == count, which
 * appends.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// The fields in the order AppendRecord must write them; only the address and the remark vary
// between records.
std::vector<RecordField> Server(std::string_view address, std::string_view remark) {
  return {{"服务器地址", address}, {"端口", "3389"}, {"用户名", "administrator"}, {"密码", "0A1B"},
          {"备注", remark},        {"归属", "未知"}, {"到期时间", "2025-01-31"},  {"费用", "30"}};
}

// remark_json is spliced in raw, so callers pass it already quoted and escaped, as R"("r")".
std::string ServerText(std::string_view address, std::string_view remark_json) {
  return std::string(R"({"服务器地址":")") + std::string(address) +
         R"(","端口":"3389","用户名":"administrator","密码":"0A1B","备注":)" +
         std::string(remark_json) + R"(,"归属":"未知","到期时间":"2025-01-31","费用":"30"})";
}

// EXPECT_TRUE, not ASSERT_TRUE, because gtest's ASSERT macros can only be used in functions
// returning void.
JsonDocument WithServers(std::initializer_list<std::string_view> addresses) {
  JsonDocument document;
  for (const std::string_view address : addresses) {
    EXPECT_TRUE(AppendRecord(document, Server(address, "r")));
  }
  return document;
}

TEST(RecordOperationsTest, FieldPathAddressesAMemberOfARecord) {
  EXPECT_EQ(RecordFieldPath(0, "服务器地址"), "[0].服务器地址");
  EXPECT_EQ(RecordFieldPath(12, "记录"), "[12].记录");
}

TEST(RecordOperationsTest, AppendWritesMembersInOrderAsTexts) {
  // The parse result is ignored: two of the three starts fail or give a non-array root, and all
  // three must count as zero records.
  for (const char* start : {"", "{}", "not json"}) {
    JsonDocument document;
    document.Parse(start);
    EXPECT_EQ(RecordCount(document), 0u);
    // The remark holds a backslash, both quote kinds, CR and LF; ToText must escape them and
    // GetText must return them unescaped.
    ASSERT_TRUE(AppendRecord(document, Server("1.2.3.4", "a\\b'c\"d\r\n")));
    EXPECT_EQ(document.ToText(), "[" + ServerText("1.2.3.4", R"("a\\b'c\"d\r\n")") + "]");
    EXPECT_EQ(document.GetText(RecordFieldPath(0, "备注")), "a\\b'c\"d\r\n");
  }
  JsonDocument document = WithServers({"1.1.1.1", "2.2.2.2"});
  EXPECT_EQ(RecordCount(document), 2u);
  EXPECT_EQ(document.GetText(RecordFieldPath(1, "服务器地址")), "2.2.2.2");
}

TEST(RecordOperationsTest, ReplaceRewritesEveryMemberOfOneRecord) {
  JsonDocument document;
  // The second record carries "extra", which the replace must drop because it is absent from the
  // new fields.
  ASSERT_TRUE(document.Parse(R"([{"x":1},{"账号":"old","extra":true}])"));
  const std::array<RecordField, 6> account = {{{"账号", "新"},
                                               {"密码", "FF"},
                                               {"费用", "5"},
                                               {"备注", ""},
                                               {"时间", "2024-02-29"},
                                               {"记录", "line1\r\nline2"}}};
  ASSERT_TRUE(ReplaceRecord(document, 1, account));
  EXPECT_EQ(document.ToText(),
            R"([{"x":1},{"账号":"新","密码":"FF","费用":"5","备注":"","时间":"2024-02-29",)"
            R"("记录":"line1\r\nline2"}])");
  // Index 2 equals the count of two, so replace appends a third record instead of failing.
  ASSERT_TRUE(ReplaceRecord(document, 2, account));
  EXPECT_EQ(RecordCount(document), 3u);
}

TEST(RecordOperationsTest, DeleteKeepsTheOthersInOrderAndLeavesTheEmptyObjectWhenLast) {
  JsonDocument document = WithServers({"1.1.1.1", "2.2.2.2", "3.3.3.3"});
  ASSERT_TRUE(DeleteRecord(document, 1));
  EXPECT_EQ(document.ToText(),
            "[" + ServerText("1.1.1.1", R"("r")") + "," + ServerText("3.3.3.3", R"("r")") + "]");
  // Index 2 lies past the two records left, so delete refuses and the count stays 2.
  EXPECT_FALSE(DeleteRecord(document, 2));
  EXPECT_EQ(RecordCount(document), 2u);
  ASSERT_TRUE(DeleteRecord(document, 1));
  ASSERT_TRUE(DeleteRecord(document, 0));
  // Deleting the last record leaves the empty object, not "[]", and the next append still starts a
  // fresh array.
  EXPECT_EQ(document.ToText(), "{}");
  EXPECT_FALSE(DeleteRecord(document, 0));
  ASSERT_TRUE(AppendRecord(document, Server("4.4.4.4", "r")));
  EXPECT_EQ(document.ToText(), "[" + ServerText("4.4.4.4", R"("r")") + "]");
}

TEST(RecordOperationsTest, DeleteKeepsValuesOfOtherRecordsAsTheyAre) {
  JsonDocument document;
  // The other elements include null, a bare string and an escaped U+2028, which must be written
  // back in the same escaped form.
  ASSERT_TRUE(document.Parse(R"([{"a":1},null,{"b":[true,"\u2028"]},"x"])"));
  ASSERT_TRUE(DeleteRecord(document, 0));
  EXPECT_EQ(document.ToText(), R"([null,{"b":[true,"\u2028"]},"x"])");
}

TEST(RecordOperationsTest, ExchangeMovesWholeRecordsWithEveryMember) {
  JsonDocument document;
  // The port is a number and "extra" is nested, so exchange must move non-text values whole.
  ASSERT_TRUE(document.Parse(R"([{"端口":3389,"extra":{"a":[1]}},{"服务器地址":"h"},{"x":"3"}])"));
  ASSERT_TRUE(ExchangeRecords(document, 0, 1));
  EXPECT_EQ(document.ToText(), R"([{"服务器地址":"h"},{"端口":3389,"extra":{"a":[1]}},{"x":"3"}])");
  ASSERT_TRUE(ExchangeRecords(document, 2, 1));
  EXPECT_EQ(document.ToText(), R"([{"服务器地址":"h"},{"x":"3"},{"端口":3389,"extra":{"a":[1]}}])");

  const std::string before = document.ToText();
  // Either index out of range refuses and leaves the text unchanged; an empty document also stays
  // "{}".
  EXPECT_FALSE(ExchangeRecords(document, 2, 3));
  EXPECT_FALSE(ExchangeRecords(document, 3, 0));
  EXPECT_EQ(document.ToText(), before);
  JsonDocument empty;
  EXPECT_FALSE(ExchangeRecords(empty, 0, 1));
  EXPECT_EQ(empty.ToText(), "{}");
}

}  // namespace
}  // namespace tarnwick
