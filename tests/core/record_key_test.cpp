/*
 * Tests that KeyOfRecord captures a record's key-member values by index, and that FindRecord finds
 * the record again after the document has changed. Servers are matched on address, port and user,
 * while other members such as the remark may change. Accounts are matched on their account. Among
 * several equal copies, FindRecord picks the one nearest the old index. A record that has gone, or
 * an empty document, gives nullopt.
 */
#include "store/record_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Servers of address, port and user; the remark tells copies apart.
JsonDocument Servers(const std::vector<std::vector<std::string>>& records) {
  // Each record must have four strings: address, port, user and remark.
  JsonDocument document;
  for (const auto& record : records) {
    const RecordField fields[] = {{server_member::kAddress, record[0]},
                                  {server_member::kPort, record[1]},
                                  {server_member::kUser, record[2]},
                                  {server_member::kRemark, record[3]}};
    AppendRecord(document, fields);
  }
  return document;
}

TEST(RecordKeyTest, AServerIsFoundAgainByAddressPortAndUser) {
  const JsonDocument before = Servers({{"10.0.0.1", "3389", "a", "一"},
                                       {"10.0.0.2", "3389", "b", "二"},
                                       {"10.0.0.3", "3389", "c", "三"}});
  const std::optional<RecordKey> key = KeyOfRecord(before, 1, kServerKeyMembers);
  ASSERT_TRUE(key);
  // The key holds the key members' values in key order; the remark is not among them.
  EXPECT_EQ(key->values, (std::vector<std::string>{"10.0.0.2", "3389", "b"}));

  const struct {
    const char* what;
    JsonDocument after;
    std::optional<std::size_t> found;
  } cases[] = {
      {"moved down, remark changed",
       Servers({{"10.0.0.9", "3389", "z", ""},
                {"10.0.0.1", "3389", "a", "一"},
                {"10.0.0.3", "3389", "c", "三"},
                {"10.0.0.2", "3389", "b", "改"}}),
       3},
      {"another port or user is another server",
       Servers({{"10.0.0.2", "3390", "b", "二"}, {"10.0.0.2", "3389", "B", "二"}}), std::nullopt},
      {"of two copies, the nearer one, not the first",
       Servers({{"10.0.0.2", "3389", "b", "早"},
                {"10.0.0.2", "3389", "b", "近"},
                {"10.0.0.5", "3389", "e", ""}}),
       1},
      {"gone", Servers({{"10.0.0.1", "3389", "a", "一"}}), std::nullopt},
      {"no records", JsonDocument(), std::nullopt},
  };
  for (const auto& c : cases) {
    // In the two-copies case, the old index was 1, so the copy at index 1 wins over the earlier
    // one at 0.
    EXPECT_EQ(FindRecord(c.after, *key, kServerKeyMembers), c.found) << c.what;
  }
  // Index 3 is past the three records, so there is no key.
  EXPECT_FALSE(KeyOfRecord(before, 3, kServerKeyMembers));
}

TEST(RecordKeyTest, AnAccountIsFoundAgainByItsAccount) {
  JsonDocument accounts;
  for (const char* account : {"甲", "乙", "丙"}) {
    const RecordField fields[] = {{account_member::kAccount, account}};
    AppendRecord(accounts, fields);
  }
  const std::optional<RecordKey> key = KeyOfRecord(accounts, 2, kAccountKeyMembers);
  ASSERT_TRUE(key);
  // Deleting the first record moves 丙 from index 2 to 1, and FindRecord follows it there.
  DeleteRecord(accounts, 0);
  EXPECT_EQ(FindRecord(accounts, *key, kAccountKeyMembers), 1u);
}

}  // namespace
}  // namespace tarnwick
