#include "servers/pasted_servers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

// Shown by a failed comparison.
void PrintTo(const ImportedServer& server, std::ostream* out) {
  *out << "{" << server.address << " | " << server.port << " | " << server.user << " | "
       << server.password << " | " << server.remark << " | " << server.expiry << " | "
       << server.problem << "}";
}

namespace {

ImportedServer Server(std::string address, std::string port, std::string user, std::string password,
                      std::string remark = {}, std::string expiry = {}) {
  ImportedServer server;
  server.address = std::move(address);
  server.port = std::move(port);
  server.user = std::move(user);
  server.password = std::move(password);
  server.remark = std::move(remark);
  server.expiry = std::move(expiry);
  return server;
}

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
    std::vector<ImportedServer> read = ReadPastedServers(sample.text);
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
  for (const char* text : {"", "\n\n", "  \t \r\n"}) {
    EXPECT_TRUE(ReadPastedServers(text).empty()) << text;
  }
}

}  // namespace
}  // namespace tarnwick
