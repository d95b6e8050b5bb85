/*
 * Tests the server import path in three stages: a preview that marks incoming rows against the
 * loaded group's records, a count of ticked rows that lack a usable expiry with a default date one
 * month on, and the import that stores every server in one group write. Server builds a row with a
 * fixed user and password, so every stored row carries the same encrypted password. The fixture
 * loads group "g" through a document with a failing-write hook, and Import passes the data key,
 * whether that key is stored, the location state and the date given to undated rows. Stored and
 * GroupBytes read the result back from disk.
 */
#include "servers/server_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_clock.h"
#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "tools/qqwry_writer.h"

namespace tarnwick {
namespace {

// A fixed data key lets the test compute the expected cipher text of the password with
// EncryptField.
constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
// 2024-05-03 15:30 as an automation date.
constexpr double kNow = 45415.0 + 15.5 / 24;

// The port defaults to empty; the tests show an empty port is stored and compared as 3389.
ImportedServer Server(std::string address, std::string port = {}) {
  ImportedServer server;
  server.address = std::move(address);
  server.port = std::move(port);
  server.user = "admin";
  server.password = "pw";
  return server;
}

TEST(ServerImportPreviewTest, RowsRepeatingTheGroupOrAnEarlierRowAreDuplicatesAndUnticked) {
  JsonDocument group;
  ASSERT_TRUE(group.Parse(R"([{"服务器地址":"1.1.1.1","端口":"3389"},)"
                          R"({"服务器地址":"Host.Example.com","端口":"22"}])"));
  ImportedServer unreadable;
  unreadable.problem = "没有地址";
  const std::vector<ImportPreviewRow> rows =
      PreviewImport({Server("1.1.1.1"), Server("1.1.1.1", "3390"), Server("host.example.COM", "22"),
                     Server("2.2.2.2"), Server("2.2.2.2", "3389"), unreadable},
                    group);
  struct Expected {
    ImportRowState state;
    bool ticked;
    std::string text;
  };
  using enum ImportRowState;
  const std::vector<Expected> expected = {
      {kDuplicate, false, "重复"}, {kNew, true, "新"},
      {kDuplicate, false, "重复"}, {kNew, true, "新"},
      {kDuplicate, false, "重复"}, {kUnreadable, false, "无法识别: 没有地址"}};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].state, expected[i].state) << i;
    EXPECT_EQ(rows[i].ticked, expected[i].ticked) << i;
    EXPECT_EQ(ImportStateText(rows[i]), expected[i].text) << i;
  }
}

// Only the row with a readable date is left out of the count; the unreadable expiry counts as
// undated, and unticking a row drops the count from 3 to 2.
TEST(ServerImportPreviewTest, TheTickedRowsWithoutADateAreCountedAndOfferedAMonthFromToday) {
  ImportedServer dated = Server("1.1.1.1");
  dated.expiry = "2027年1月15日";
  ImportedServer unreadable = Server("2.2.2.2");
  unreadable.expiry = "下个月";
  std::vector<ImportPreviewRow> rows =
      PreviewImport({dated, unreadable, Server("3.3.3.3"), Server("4.4.4.4")}, JsonDocument());
  EXPECT_EQ(UndatedTickedRows(rows), 3u);
  rows[3].ticked = false;
  EXPECT_EQ(UndatedTickedRows(rows), 2u) << "a row left out needs no date";

  // 2024-05-03 15:30, 2024-01-31 08:00, 2023-01-31 and 2024-12-15, a month on.
  const std::vector<std::pair<double, std::string>> cases = {
      {kNow, "2024-06-03"},
      {45322.0 + 8.0 / 24, "2024-02-29"},
      {44957.0, "2023-02-28"},
      {45641.0, "2025-01-15"},
  };
  // The cases show the time of day is dropped and a day past the next month's end is clamped to
  // its last day, such as January 31 giving February 29 in a leap year and February 28 otherwise,
  // while December rolls into the next year.
  for (const auto& [now, offered] : cases) {
    EXPECT_EQ(ExpiryText(DefaultUndatedExpiry(FixedClock(now))), offered) << now;
  }
}

class ServerImportTest : public ::testing::Test {
 protected:
  ServerImportTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    documents_.LoadServerGroup("g");
  }

  // The last option is the expiry given to rows whose source names no usable date.
  ServerChangeResult Import(std::span<const ImportedServer> servers, bool key_stored = true) {
    return ImportServers(documents_, servers, {kDataKey, key_stored, &locator_, "2024-06-03"});
  }

  JsonDocument Stored() {
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup("g");
    return reader.servers();
  }

  std::string GroupBytes() {
    return ReadWholeFile(directory_.path() / PathFromUtf8("g.分组")).value_or("missing");
  }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
  IpLocationState locator_;
};

TEST_F(ServerImportTest, EveryServerIsStoredAsTheEditorStoresANewOneInOneWrite) {
  // Writes a small location database into the directory so an address-based lookup can fill the 归属
  // field of a server that brings no location of its own.
  const std::vector<ipdb::QqwryRange> ranges = {
      {0x01000000, 0x010000FF, "X", "Y"},
      {0xC0A80100, 0xC0A801FF, "\xB1\xB1\xBE\xA9", "\xB5\xE7\xD0\xC5"},
      {0xC0A80200, 0xC0A802FF, "Z", "W"}};
  ASSERT_TRUE(WriteFileAtomically(directory_.path() / "qqwry.dat", ipdb::BuildQqwry(ranges)));
  ImportedServer dated = Server("192.168.1.10", "3390");
  dated.expiry = "2027/1/15";
  dated.remark = "东京";
  dated.fee = "30";
  ImportedServer located = Server("10.0.0.2");
  located.location = "机房A";
  located.expiry = "下个月";
  const std::vector<ImportedServer> servers = {dated, located};

  // The expected text fixes the field order and shows the date 2027/1/15 rewritten as 2027-01-15,
  // the empty port stored as 3389, and the unreadable expiry replaced by the chosen date.
  ASSERT_EQ(Import(servers).outcome, SaveOutcome::kSaved);
  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 2u);
  // The password is compared as exact cipher text, so encrypting the same text with the same key
  // must give the same result.
  const std::string password = EncryptField("pw", kDataKey);
  EXPECT_EQ(stored.ToText(),
            R"([{"服务器地址":"192.168.1.10","端口":"3390","用户名":"admin","密码":")" + password +
                R"(","备注":"东京","归属":"北京电信","到期时间":"2027-01-15","费用":"30"},)"
                R"({"服务器地址":"10.0.0.2","端口":"3389","用户名":"admin","密码":")" +
                password + R"(","备注":"","归属":"机房A","到期时间":"2024-06-03","费用":""}])")
      << "a server whose source names no date gets the date chosen for those";
}

// After one saved import, an import with the key not stored reports kKeyNotStored, and one whose
// replace step fails is not saved; neither changes the file bytes or the in-memory list.
TEST_F(ServerImportTest, AFailedWriteOrAKeyNotStoredLeavesTheFileAndTheList) {
  const std::vector<ImportedServer> first = {Server("1.1.1.1")};
  ASSERT_EQ(Import(first).outcome, SaveOutcome::kSaved);
  const std::string before = GroupBytes();
  const std::vector<ImportedServer> more = {Server("2.2.2.2"), Server("3.3.3.3")};

  EXPECT_EQ(Import(more, /*key_stored=*/false).outcome, SaveOutcome::kKeyNotStored);
  steps_.Fail(FailingStep::kReplace);
  EXPECT_FALSE(Saved(Import(more).outcome));
  EXPECT_EQ(GroupBytes(), before);
  EXPECT_EQ(RecordCount(documents_.servers()), 1u) << "the document is put back too";
}

}  // namespace
}  // namespace tarnwick
