/*
 * Tests what restoring a saved version over the current file would change. SummarizeVersion counts
 * it, CompareVersion also lists it per record, FormatVersionSummary writes the counts as +added
 * −removed ~changed with an order note or an unreadable state, and RegisterKindOfFile picks the
 * register kind from a file name. Server records are matched by address, port and user, and
 * accounts by their account, as the change keys show. Group texts are enciphered with
 * EncryptGroupFile, while account texts are plain JSON in the data-file encoding.
 */
#include "store/version_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/group_cipher.h"
#include "store/pass_phrase.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

const std::string kPassPhrase(kDefaultPassPhrase);

std::string Group(std::string_view json) {
  // Converts the JSON to the data-file encoding and enciphers it under the default pass phrase.
  return EncryptGroupFile(Utf8ToAnsi(json), kPassPhrase);
}

// A server record: address, port, user and remark.
std::string Server(std::string_view address, std::string_view port, std::string_view user,
                   std::string_view remark = "") {
  // The port is pasted in as given, so a caller can pass it quoted or as a bare number.
  return std::string(R"({"服务器地址":")") + std::string(address) + R"(","端口":)" +
         std::string(port) + R"(,"用户名":")" + std::string(user) + R"(","备注":")" +
         std::string(remark) + R"("})";
}

TEST(VersionSummaryTest, CountsWhatRestoringAVersionOfAGroupWouldChange) {
  // a and b differ in address, and only a has a remark. c differs from both in address, port and
  // user.
  const std::string a = Server("1.1.1.1", "\"3389\"", "u", "x");
  const std::string b = Server("2.2.2.2", "\"3389\"", "u");
  const std::string c = Server("3.3.3.3", "\"22\"", "root");
  const struct {
    const char* what;
    std::string current;  // the bytes of the files
    std::string version;
    const char* summary;
  } cases[] = {
      {"the same records", Group("[" + a + "," + b + "]"), Group("[" + a + "," + b + "]"),
       "+0 −0 ~0"},
      {"the same records in another order", Group("[" + a + "," + b + "]"),
       Group("[" + b + "," + a + "]"), "顺序不同"},
      {"equal records in another order", Group("[" + a + "," + a + "," + b + "]"),
       Group("[" + a + "," + b + "," + a + "]"), "顺序不同"},
      {"a record added back between the others, their order kept", Group("[" + a + "," + c + "]"),
       Group("[" + a + "," + b + "," + c + "]"), "+1 −0 ~0"},
      {"a record removed and the others in another order", Group("[" + a + "," + b + "," + c + "]"),
       Group("[" + c + "," + a + "]"), "+0 −1 ~0 顺序不同"},
      {"added back, removed, changed", Group("[" + a + "," + b + "," + c + "]"),
       Group("[" + Server("1.1.1.1", "\"3389\"", "u", "y") + "," + b + "," +
             Server("2.2.2.2", "\"3390\"", "u") + "," + Server("2.2.2.2", "\"3389\"", "v") + "]"),
       "+2 −1 ~1"},
      {"a port stored as a number is the same port", Group("[" + a + "]"),
       Group("[" + Server("1.1.1.1", "3389", "u", "x") + "]"), "+0 −0 ~0"},
      {"records of one key: equal ones matched first", Group("[" + a + "," + a + "," + b + "]"),
       Group("[" + Server("1.1.1.1", "\"3389\"", "u", "z") + "," + a + "]"), "+0 −1 ~1"},
      {"no current file", "", Group("[" + a + "," + b + "]"), "+2 −0 ~0"},
      {"an empty group", Group("{}"), "", "+0 −0 ~0"},
      {"a version that is no JSON", Group("[]"), Group(R"([{"服务器地址":)"), "无法读取"},
      {"a version under another pass phrase", Group("[]"),
       EncryptGroupFile(Utf8ToAnsi("[" + a + "]"), "other"), "无法读取"},
      {"a version with a member of another name", Group("[]"), Group(R"([{"其他":"a"}])"),
       "无法读取"},
      {"a current file that cannot be read", Group("[1]"), Group("[" + a + "]"),
       "当前文件无法读取"},
  };
  for (const auto& c : cases) {
    // Every case is checked through the formatted text, which also covers the order note and the
    // unreadable states.
    EXPECT_EQ(FormatVersionSummary(
                  SummarizeVersion(c.current, c.version, RegisterKind::kServerGroup, kPassPhrase)),
              c.summary)
        << c.what;
  }
}

TEST(VersionSummaryTest, AccountsAreKnownByTheirAccount) {
  // 张三's fee differs (~1), 王五 and 赵六 are new (+2), and 李四 is gone (−1).
  const std::string current = Utf8ToAnsi(R"([{"账号":"张三","费用":"10"},{"账号":"李四"}])");
  const std::string version =
      Utf8ToAnsi(R"([{"账号":"张三","费用":"12"},{"账号":"王五"},{"账号":"赵六"}])");
  const VersionSummary summary =
      SummarizeVersion(current, version, RegisterKind::kAccounts, kPassPhrase);
  EXPECT_EQ(summary.state, VersionSummary::State::kCompared);
  EXPECT_EQ(summary.added, 2u);
  EXPECT_EQ(summary.removed, 1u);
  EXPECT_EQ(summary.changed, 1u);
  EXPECT_EQ(FormatVersionSummary(summary), "+2 −1 ~1");
  // A version holding one object rather than an array of records is unreadable.
  EXPECT_EQ(SummarizeVersion(current, Utf8ToAnsi(R"({"账号":"张三"})"), RegisterKind::kAccounts,
                             kPassPhrase)
                .state,
            VersionSummary::State::kVersionUnreadable);
}

TEST(VersionSummaryTest, ListsEachRecordARestoreWouldChangeByItsKey) {
  using Kind = VersionChange::Kind;
  const std::string a = Server("1.1.1.1", "\"3389\"", "u", "x");
  const std::string b = Server("2.2.2.2", "3389", "");
  // The version holds b twice against once in the current file, so one copy counts as added.
  const std::string current =
      Group("[" + a + "," + b + "," + Server("3.3.3.3", "\"22\"", "r") + "]");
  const std::string version = Group("[" + Server("1.1.1.1", "\"3389\"", "u", "y") + "," + b + "," +
                                    b + "," + Server("4.4.4.4", "\"22\"", "root") + "]");
  const VersionComparison comparison =
      CompareVersion(current, version, RegisterKind::kServerGroup, kPassPhrase);
  EXPECT_EQ(comparison.version_records, 4u);
  EXPECT_EQ(FormatVersionSummary(comparison.summary), "+2 −1 ~1");
  // A change key is "address:port user", and the user is left off when empty. The port reads the
  // same whether quoted or a bare number.
  EXPECT_EQ(comparison.changes, (std::vector<VersionChange>{{Kind::kChanged, "1.1.1.1:3389 u"},
                                                            {Kind::kAdded, "2.2.2.2:3389"},
                                                            {Kind::kRemoved, "3.3.3.3:22 r"},
                                                            {Kind::kAdded, "4.4.4.4:22 root"}}));
  EXPECT_EQ(VersionChangeText(Kind::kAdded), "添加");
  EXPECT_EQ(VersionChangeText(Kind::kRemoved), "删除");
  EXPECT_EQ(VersionChangeText(Kind::kChanged), "修改");

  const VersionComparison accounts =
      CompareVersion(Utf8ToAnsi(R"([{"账号":"张三","费用":"10"}])"),
                     Utf8ToAnsi(R"([{"账号":"张三","费用":"12"},{"账号":"王五"}])"),
                     RegisterKind::kAccounts, kPassPhrase);
  EXPECT_EQ(accounts.changes,
            (std::vector<VersionChange>{{Kind::kChanged, "张三"}, {Kind::kAdded, "王五"}}));

  // When the current file cannot be read, the version's records are still counted but no changes
  // are listed.
  const VersionComparison unreadable_current =
      CompareVersion(Group("[1]"), version, RegisterKind::kServerGroup, kPassPhrase);
  EXPECT_EQ(unreadable_current.version_records, 4u) << "the version itself can be read";
  EXPECT_TRUE(unreadable_current.changes.empty());
}

TEST(VersionSummaryTest, TheKindOfAFileFollowsItsName) {
  EXPECT_EQ(RegisterKindOfFile("机房.分组"), RegisterKind::kServerGroup);
  EXPECT_EQ(RegisterKindOfFile("账号.数据"), RegisterKind::kAccounts);
  EXPECT_EQ(RegisterKindOfFile("config.ini"), std::nullopt);
  // The suffix alone, with nothing before it, names no register.
  EXPECT_EQ(RegisterKindOfFile(".分组"), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
