/*
 * Tests the CSV export of server groups by reading it back through the CSV importer. The records
 * of each group are written in order. Passwords are deciphered with the data key and written only
 * when asked for, and the group column likewise appears only when asked for. The export starts
 * with a UTF-8 byte order mark and ends each line with CR LF.
 */
#include "servers/server_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servers/csv_servers.h"
#include "store/field_cipher.h"

namespace tarnwick {
namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

// Parses the records into one group document. A parse failure is reported, but the test goes on
// with whatever was parsed.
JsonDocument Group(const std::string& records) {
  JsonDocument document;
  EXPECT_TRUE(document.Parse(records));
  return document;
}

// Builds one record as JSON with the password enciphered by kDataKey. The address and remark are
// pasted in as they are, so callers must pass text already escaped for JSON.
std::string Record(std::string_view address, std::string_view password, std::string_view remark) {
  return R"({"服务器地址":")" + std::string(address) + R"(","端口":"3390","用户名":"admin",)" +
         R"("密码":")" + EncryptField(password, kDataKey) + R"(","备注":")" + std::string(remark) +
         R"(","归属":"东京","到期时间":"2027-01-15","费用":"30"})";
}

TEST(ServerExportTest, AnExportReadsBackAsTheSameServersWithTheirGroups) {
  const JsonDocument tokyo = Group("[" + Record("1.1.1.1", "p,w \"1\"", "web, 主") + "," +
                                   Record("host.example.com", "", "两行\\r\\n备注") + "]");
  // The empty group adds no rows, so three servers come back from the three groups.
  const JsonDocument empty;
  const JsonDocument osaka = Group("[" + Record("2.2.2.2", "x", "") + "]");
  const std::vector<GroupToExport> groups = {{"东京", tokyo}, {"空", empty}, {"大阪", osaka}};

  const std::string csv = ExportServersCsv(groups, {true, true, kDataKey});
  EXPECT_TRUE(
      csv.starts_with("\xEF\xBB\xBF分组,服务器地址,端口,用户名,密码,备注,归属,到期时间,费用\r\n"));
  const ImportedServers read = ReadCsvServers(csv);
  ASSERT_EQ(read.servers.size(), 3u);
  const auto expect = [&](std::size_t i, std::string_view group, std::string_view address,
                          std::string_view password, std::string_view remark) {
    const ImportedServer& server = read.servers[i];
    EXPECT_EQ(server.group, group) << i;
    EXPECT_EQ(server.address, address) << i;
    EXPECT_EQ(server.port, "3390") << i;
    EXPECT_EQ(server.user, "admin") << i;
    EXPECT_EQ(server.password, password) << i;
    EXPECT_EQ(server.remark, remark) << i;
    EXPECT_EQ(server.location, "东京") << i;
    EXPECT_EQ(server.expiry, "2027-01-15") << i;
    EXPECT_EQ(server.fee, "30") << i;
    EXPECT_EQ(server.problem, "") << i;
  };
  // A password holding a comma and quotes, and a remark holding a comma, must come through the CSV
  // quoting unchanged.
  expect(0, "东京", "1.1.1.1", "p,w \"1\"", "web, 主");
  // The remark's escaped line break becomes a real CR LF inside one cell and reads back as such.
  expect(1, "东京", "host.example.com", "", "两行\r\n备注");
  expect(2, "大阪", "2.2.2.2", "x", "");
}

TEST(ServerExportTest, CellsASpreadsheetWouldTakeForFormulasAreMarkedAndReadBackExact) {
  struct Remark {
    std::string in_json;
    std::string text;
  };
  // Each entry pairs the JSON-escaped remark with the text it holds. Most begin with a character a
  // spreadsheet would take for a formula, a tab or a carriage return.
  const std::vector<Remark> remarks = {{R"(=HYPERLINK(\"x\"))", R"(=HYPERLINK("x"))"},
                                       {"+1", "+1"},
                                       {"-2", "-2"},
                                       {"@A1", "@A1"},
                                       {R"(\tt)", "\tt"},
                                       {R"(\rr)", "\rr"},
                                       {"'quoted", "'quoted"},
                                       {"plain", "plain"}};
  std::string records;
  for (const Remark& remark : remarks) {
    // Each password is the remark text with a leading minus, so every password also begins like a
    // formula.
    records += (records.empty() ? "" : ",") + Record("1.1.1.1", "-" + remark.text, remark.in_json);
  }
  const JsonDocument group = Group("[" + records + "]");
  const std::vector<GroupToExport> groups = {{"东京", group}};
  const std::string csv = ExportServersCsv(groups, {false, true, kDataKey});
  // A risky cell gets a leading apostrophe, and the quotes inside the quoted cell are doubled.
  EXPECT_NE(csv.find(R"csv(,"'=HYPERLINK(""x"")",)csv"), std::string::npos) << csv;
  // Text that already starts with an apostrophe gets one more, so stripping a single apostrophe on
  // reading gives the text back exactly.
  EXPECT_NE(csv.find(",''quoted,"), std::string::npos) << csv;
  const ImportedServers read = ReadCsvServers(csv);
  ASSERT_EQ(read.servers.size(), remarks.size());
  for (std::size_t i = 0; i < remarks.size(); ++i) {
    EXPECT_EQ(read.servers[i].remark, remarks[i].text) << i;
    EXPECT_EQ(read.servers[i].password, "-" + remarks[i].text) << i;
  }
}

TEST(ServerExportTest, PasswordsAndTheGroupColumnAreLeftOutUnlessAskedFor) {
  const JsonDocument group = Group("[" + Record("1.1.1.1", "secret", "r") + "]");
  const std::vector<GroupToExport> groups = {{"g", group}};
  const std::string csv = ExportServersCsv(groups, {false, false, kDataKey});
  // With both options off, the header and the row drop the 分组 and 密码 columns, and plain values are
  // written without quotes.
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF服务器地址,端口,用户名,备注,归属,到期时间,费用\r\n"
            "1.1.1.1,3390,admin,r,东京,2027-01-15,30\r\n");
}

}  // namespace
}  // namespace tarnwick
