/*
 * Checks ReadPastedServers, which turns pasted text into ImportedServer records. It reads labelled
 * blocks, chat lines, tab-separated tables with or without a header, and one-server lines split by
 * ----, | or spaces. Lines it cannot use go to other_lines and labels it does not know go to
 * unknown_names. FieldNamed maps a label to a field, and AssignedFields from the user add labels
 * to it. A server that fails to read keeps its address and a problem text; the tests blank its
 * other fields before comparing.
 */
#include "servers/pasted_servers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

// Shown by a failed comparison.
void PrintTo(const ImportedServer& server, std::ostream* out) {
  *out << "{" << server.address << " | " << server.port << " | " << server.user << " | "
       << server.password << " | " << server.remark << " | " << server.expiry << " | " << server.fee
       << " | " << server.location << " | " << server.problem << "}";
}

namespace {

// Builds an expected record; location and problem stay empty.
ImportedServer Server(std::string address, std::string port, std::string user, std::string password,
                      std::string remark = {}, std::string expiry = {}, std::string fee = {}) {
  ImportedServer server;
  server.address = std::move(address);
  server.port = std::move(port);
  server.user = std::move(user);
  server.password = std::move(password);
  server.remark = std::move(remark);
  server.expiry = std::move(expiry);
  server.fee = std::move(fee);
  return server;
}

// Sets only address and problem, matching how the tests reduce any read record that has a problem.
ImportedServer Unreadable(std::string address, std::string problem) {
  ImportedServer server;
  server.address = std::move(address);
  server.problem = std::move(problem);
  return server;
}

struct Sample {
  const char* name;
  std::string text;
  std::vector<ImportedServer> servers;
};

// Fullwidth digits are read as ASCII. A host:port value splits into address and port. A password
// keeps its ':' and '!', and a table cell keeps its space. An octet of 300 or a port of 99999
// gives a problem record.
TEST(PastedServersTest, RealLookingSamplesGiveTheirServers) {
  const std::vector<Sample> samples = {
      {"a provider's delivery mail, labelled blocks with a greeting and a signature",
       "尊敬的客户您好，您的服务器已开通：\r\n"
       "\r\n"
       "IP地址：１０３.２１.５.１７\r\n"
       "端口：３３８９\r\n"
       "用户名：Administrator\r\n"
       "密码：Xk9#pL2q\r\n"
       "到期时间：2027-01-15\r\n"
       "\r\n"
       "IP : 103.21.5.18:53389\r\n"
       "账号: administrator\r\n"
       "密码: 7Hq!zz:01\r\n"
       "\r\n"
       "祝您使用愉快！\r\n",
       {Server("103.21.5.17", "3389", "Administrator", "Xk9#pL2q", "", "2027-01-15"),
        Server("103.21.5.18", "53389", "administrator", "7Hq!zz:01")}},
      {"labelled servers without blank lines between them",
       "IP:10.1.1.1\n用户:a\n密码:p1\nIP:10.1.1.2\n用户:b\n密码:p2\n",
       {Server("10.1.1.1", "", "a", "p1"), Server("10.1.1.2", "", "b", "p2")}},
      {"a chat message with every label on one line",
       "服务器:45.8.9.10，端口:3390，用户名:admin，密码:qwe123，备注:香港 CN2",
       {Server("45.8.9.10", "3390", "admin", "qwe123", "香港 CN2")}},
      {"a spreadsheet copy with a header row in its own order",
       "备注\tIP\t用户名\t密码\t端口\n"
       "东京1\t198.51.100.7\tAdministrator\tpw 1\t3389\n"
       "东京2\t198.51.100.8\tAdministrator\tpw2\t\n",
       {Server("198.51.100.7", "3389", "Administrator", "pw 1", "东京1"),
        Server("198.51.100.8", "", "Administrator", "pw2", "东京2")}},
      {"a spreadsheet copy without a header: address, port, user, password, remark",
       "203.0.113.5\t3389\tadministrator\ts3cret\t洛杉矶 年付\n",
       {Server("203.0.113.5", "3389", "administrator", "s3cret", "洛杉矶 年付")}},
      {"lines with ----, | and a host name with a port",
       "1.2.3.4:3389----administrator----Pa55word\n"
       "win1.example.com:13389 | admin | pw | 备用\n",
       {Server("1.2.3.4", "3389", "administrator", "Pa55word"),
        Server("win1.example.com", "13389", "admin", "pw", "备用")}},
      {"an address followed by words, and a comma inside the remark",
       "8.8.4.4 root toor 美国, 月付 30\n",
       {Server("8.8.4.4", "", "root", "toor", "美国, 月付 30")}},
      {"lines that are no server are shown with what is wrong",
       "1.2.3.4 admin pw\n300.1.1.1 admin pw\n1.2.3.5:99999 admin pw\n",
       {Server("1.2.3.4", "", "admin", "pw"), Unreadable("300.1.1.1", "地址不对: 300.1.1.1"),
        Unreadable("1.2.3.5", "端口不对: 99999")}},
      {"a labelled block without an address",
       "用户名：admin\n密码：x\n",
       {Unreadable("", "没有地址")}},
  };
  for (const Sample& sample : samples) {
    std::vector<ImportedServer> expected = sample.servers;
    std::vector<ImportedServer> read = ReadPastedServers(sample.text).servers;
    // The unreadable cases name only the address and the problem.
    for (std::size_t i = 0; i < read.size() && i < expected.size(); ++i) {
      if (!expected[i].problem.empty()) {
        read[i] = Unreadable(read[i].address, read[i].problem);
      }
    }
    EXPECT_EQ(read, expected) << sample.name;
  }
}

TEST(PastedServersTest, EmptyAndBlankTextsHoldNoServer) {
  // Empty and whitespace-only texts give neither servers nor other lines.
  for (const char* text : {"", "\n\n", "  \t \r\n"}) {
    const ImportedServers read = ReadPastedServers(text);
    EXPECT_TRUE(read.servers.empty()) << text;
    EXPECT_TRUE(read.other_lines.empty()) << text;
  }
}

TEST(PastedServersTest, TheCommonNamesOfEachFieldAreKnown) {
  using enum ImportField;
  // Surrounding spaces are trimmed, and a 元 unit in ASCII or fullwidth parentheses is ignored,
  // though "(元)" alone names nothing. 线路 is unknown unless assigned.
  const std::vector<std::pair<std::string, std::optional<ImportField>>> cases = {
      {"账号", kUser},        {"登录账号", kUser},       {"用户", kUser},
      {"服务器IP", kAddress}, {"主机", kAddress},        {"IP地址", kAddress},
      {"远程端口", kPort},    {" Password ", kPassword}, {"到期日", kExpiry},
      {"到期", kExpiry},      {"过期时间", kExpiry},     {"月费", kFee},
      {"价格", kFee},         {"费用(元)", kFee},        {"月费（元）", kFee},
      {"说明", kRemark},      {"备注", kRemark},         {"线路", std::nullopt},
      {"(元)", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [name, field] : cases) {
    EXPECT_EQ(FieldNamed(name), field) << name;
  }
  // The assigned map makes 线路 a remark.
  EXPECT_EQ(FieldNamed("线路", AssignedFields{{"线路", kRemark}}), kRemark);
}

// A provider's mail as it is forwarded: a greeting, eight labelled blocks (some without
// blank lines between them, one with a label nothing knows), a spreadsheet table under
// its header, servers one a line in three shapes, a line that tries to be one, and the
// chat around them.
constexpr std::string_view kMixedMail =
    "您好，您订购的服务器已开通，详情如下：\r\n"
    "\r\n"
    "服务器IP：10.0.1.1\r\n"
    "远程端口：3390\r\n"
    "登录账号：administrator\r\n"
    "密码：Pa:ss1\r\n"
    "到期日：2025-07-01\r\n"
    "月费(元)：120\r\n"
    "\r\n"
    "IP地址：10.0.1.2  端口：3389  用户：admin  密码：pw2\r\n"
    "主机：10.0.1.3\r\n"
    "账号：admin\r\n"
    "密码：pw3\r\n"
    "机房：洛杉矶\r\n"
    "说明：备用机\r\n"
    "\r\n"
    "IP：10.0.1.4\r\n"
    "用户名：admin\r\n"
    "密码：pw4\r\n"
    "过期时间：2025/8/1\r\n"
    "\r\n"
    "IP：10.0.1.5，账号：admin，密码：pw5，价格：99\r\n"
    "IP：10.0.1.6，账号：admin，密码：pw6\r\n"
    "\r\n"
    "服务器IP：10.0.1.7\r\n"
    "密码：pw7\r\n"
    "到期：2025-09-01\r\n"
    "服务器IP：10.0.1.8\r\n"
    "密码：pw8\r\n"
    "\r\n"
    "另外按表格整理了一批：\r\n"
    "IP\t端口\t用户名\t密码\t到期时间\t费用(元)\t线路\r\n"
    "10.0.2.1\t3389\tAdministrator\tt1\t2025-10-01\t50\tCN2\r\n"
    "10.0.2.2\t3389\tAdministrator\tt2\t2025-10-01\t50\tCN2\r\n"
    "10.0.2.3\t\tAdministrator\tt3\t\t\t\r\n"
    "\r\n"
    "还有几台是一行一台：\r\n"
    "10.0.3.1:3389----administrator----r1\r\n"
    "10.0.3.2 | admin | r2 | 东京\r\n"
    "10.0.3.3\tadmin\tr3\r\n"
    "10.0.3.300 admin r4\r\n"
    "\r\n"
    "有问题请随时联系。\r\n"
    "客服小王\r\n";

TEST(PastedServersTest, AMixedMailGivesEveryServerAndAccountsForEveryLine) {
  const ImportedServers read = ReadPastedServers(kMixedMail);
  // 机房 fills no field here, so location stays empty, and 说明 gives the remark.
  ImportedServer located = Server("10.0.1.3", "", "admin", "pw3", "备用机");
  const std::vector<ImportedServer> expected = {
      Server("10.0.1.1", "3390", "administrator", "Pa:ss1", "", "2025-07-01", "120"),
      Server("10.0.1.2", "3389", "admin", "pw2"),
      located,
      Server("10.0.1.4", "", "admin", "pw4", "", "2025/8/1"),
      Server("10.0.1.5", "", "admin", "pw5", "", "", "99"),
      Server("10.0.1.6", "", "admin", "pw6"),
      Server("10.0.1.7", "", "", "pw7", "", "2025-09-01"),
      Server("10.0.1.8", "", "", "pw8"),
      Server("10.0.2.1", "3389", "Administrator", "t1", "", "2025-10-01", "50"),
      Server("10.0.2.2", "3389", "Administrator", "t2", "", "2025-10-01", "50"),
      Server("10.0.2.3", "", "Administrator", "t3"),
      Server("10.0.3.1", "3389", "administrator", "r1"),
      Server("10.0.3.2", "", "admin", "r2", "东京"),
      Server("10.0.3.3", "", "admin", "r3"),
      Unreadable("10.0.3.300", "地址不对: 10.0.3.300"),
  };
  std::vector<ImportedServer> servers = read.servers;
  for (ImportedServer& server : servers) {
    if (!server.problem.empty()) {
      server = Unreadable(server.address, server.problem);
    }
  }
  EXPECT_EQ(servers, expected);
  // Other lines keep their order in the text and include the unread 机房 line.
  EXPECT_EQ(read.other_lines,
            (std::vector<std::string>{"您好，您订购的服务器已开通，详情如下：", "机房：洛杉矶",
                                      "另外按表格整理了一批：", "还有几台是一行一台：",
                                      "有问题请随时联系。", "客服小王"}));
  // Unknown labels are listed in the order they first appear.
  EXPECT_EQ(read.unknown_names, (std::vector<std::string>{"机房", "线路"}));
}

TEST(PastedServersTest, ANameTheUserAssignsIsReadAsThatField) {
  const AssignedFields assigned = {{"机房", ImportField::kLocation},
                                   {"线路", ImportField::kRemark}};
  const ImportedServers read = ReadPastedServers(kMixedMail, assigned);
  ASSERT_EQ(read.servers.size(), 15u);
  EXPECT_EQ(read.servers[2].location, "洛杉矶");
  EXPECT_EQ(read.servers[2].remark, "备用机");
  EXPECT_EQ(read.servers[8].remark, "CN2");
  EXPECT_EQ(read.unknown_names, (std::vector<std::string>{"机房", "线路"}))
      << "the names stay told, so that the user can change their fields";
  EXPECT_EQ(read.other_lines.size(), 5u) << "the line 机房：洛杉矶 is read now";
}

TEST(PastedServersTest, ALabelNothingKnowsEndsTheValueBeforeItAndIsTold) {
  // The unknown labels 机房 and 带宽 end the password value, so its ASCII comma and colon stay in it.
  // No other line is left because every label on the line is accounted for.
  const ImportedServers read =
      ReadPastedServers("IP：10.0.0.1，密码：a,b:c，机房：洛杉矶，带宽：10M\n");
  ASSERT_EQ(read.servers.size(), 1u);
  EXPECT_EQ(read.servers[0].password, "a,b:c") << "a Latin word inside a value stays in it";
  EXPECT_EQ(read.unknown_names, (std::vector<std::string>{"机房", "带宽"}));
  EXPECT_TRUE(read.other_lines.empty());
}

TEST(PastedServersTest, AHeaderWithoutRowsAndChatUnderATableAreOtherLines) {
  // A header with no rows under it and the chat after the table become other lines, while the row
  // under the second header is read.
  const ImportedServers read = ReadPastedServers(
      "用户名 密码 已经发给您了\n"
      "\n"
      "IP 端口 用户名 密码\n"
      "10.0.0.1 3389 admin pw\n"
      "谢谢 您的 支持\n");
  ASSERT_EQ(read.servers.size(), 1u);
  EXPECT_EQ(read.servers[0], Server("10.0.0.1", "3389", "admin", "pw"));
  EXPECT_EQ(read.other_lines,
            (std::vector<std::string>{"用户名 密码 已经发给您了", "谢谢 您的 支持"}));
}

}  // namespace
}  // namespace tarnwick
