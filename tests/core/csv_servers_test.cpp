/*
 * Checks ReadCsvServers, which turns CSV text into imported servers. A header names the columns in
 * English, in the program's own names or in common spreadsheet names, and without a header a fixed
 * order is assumed. Names it cannot place are reported and may be mapped to a field by the caller.
 */
#include "servers/csv_servers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "store/text_codec.h"

namespace tarnwick {
namespace {

ImportedServer Server(std::string address, std::string port, std::string user, std::string password,
                      std::string remark = {}) {
  ImportedServer server;
  server.address = std::move(address);
  server.port = std::move(port);
  server.user = std::move(user);
  server.password = std::move(password);
  server.remark = std::move(remark);
  return server;
}

TEST(CsvServersTest, TheHeaderSetsTheColumnsInEnglishOrOurNames) {
  ImportedServer full = Server("10.0.0.5", "3390", "admin", "p,w", "web");
  full.expiry = "2027-03-01";
  full.fee = "30";
  full.group = "Tokyo";
  const std::vector<ImportedServer> expected = {full};
  const std::string english =
      "Hostname,Port,Username,Password,Description,Expires,Cost,Group,Protocol\r\n"
      "10.0.0.5,3390,admin,\"p,w\",web,2027-03-01,30,Tokyo,RDP\r\n";
  // Our form leads with a byte-order mark and puts the group first, and its ';' separator lets
  // "p,w" go unquoted.
  const std::string ours =
      "\xEF\xBB\xBF分组;服务器地址;端口;用户名;密码;备注;到期时间;费用\r\n"
      "Tokyo;10.0.0.5;3390;admin;p,w;web;2027-03-01;30\r\n";
  EXPECT_EQ(ReadCsvServers(english).servers, expected);
  EXPECT_EQ(ReadCsvServers(ours).servers, expected);
  // substr(3) drops the byte-order mark before re-encoding.
  EXPECT_EQ(ReadCsvServers(Utf8ToAnsi(ours.substr(3))).servers, expected)
      << "the Chinese code page without a byte-order mark";
}

TEST(CsvServersTest, TheCommonNamesOfASpreadsheetAreKnownAndTheOthersToldAndAssignable) {
  const std::string text =
      "服务器IP,远程端口,登录账号,密码,到期日,月费(元),说明,线路,机房\r\n"
      "10.0.0.5,3390,admin,pw,2027-03-01,30,web,CN2,LA\r\n";
  ImportedServer full = Server("10.0.0.5", "3390", "admin", "pw", "web");
  full.expiry = "2027-03-01";
  full.fee = "30";
  const ImportedServers read = ReadCsvServers(text);
  EXPECT_EQ(read.servers, std::vector<ImportedServer>{full});
  EXPECT_EQ(read.unknown_names, (std::vector<std::string>{"线路", "机房"}));

  // The mapping fills location from 机房, yet the name is still listed as unknown.
  const ImportedServers assigned = ReadCsvServers(text, {{"机房", ImportField::kLocation}});
  full.location = "LA";
  EXPECT_EQ(assigned.servers, std::vector<ImportedServer>{full});
  EXPECT_EQ(assigned.unknown_names, (std::vector<std::string>{"线路", "机房"}));
}

TEST(CsvServersTest, WithoutAHeaderTheColumnsAreAddressPortUserPasswordRemark) {
  // host.example.com:5000 with an empty port column takes its port from the address; a row with a
  // bad address is kept and carries the problem text.
  const ImportedServers read = ReadCsvServers(
      "1.2.3.4,3389,administrator,pw,东京\n"
      "host.example.com:5000,,admin\n"
      "not an address,1,u,p\n");
  ASSERT_EQ(read.servers.size(), 3u);
  EXPECT_EQ(read.servers[0], Server("1.2.3.4", "3389", "administrator", "pw", "东京"));
  EXPECT_EQ(read.servers[1], Server("host.example.com", "5000", "admin", ""));
  EXPECT_EQ(read.servers[2].problem, "地址不对: not an address");
  EXPECT_FALSE(read.cut);
}

TEST(CsvServersTest, RowsBeyondTheLimitAreLeftOutAndTold) {
  std::string text = "IP,User\n";
  // The header plus kMostImportedRows + 1 rows, one more than the limit.
  for (std::size_t i = 0; i <= kMostImportedRows; ++i) {
    text += "1.1.1.1,u\n";
  }
  const ImportedServers read = ReadCsvServers(text);
  EXPECT_EQ(read.servers.size(), kMostImportedRows);
  EXPECT_TRUE(read.cut);
}

}  // namespace
}  // namespace tarnwick
