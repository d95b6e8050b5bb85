/*
 * Checks building the remote desktop client's command line and reading one server record's
 * connection fields, with the password deciphered by the same key that enciphered it.
 */
#include "connect/client_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/field_cipher.h"

namespace tarnwick {
namespace {

TEST(ClientCommandTest, CommandLineQuotesBothPathsAndEndsWithTheForceLoginSwitch) {
  struct Case {
    std::string force_login;
    std::string ending;
  };
  // Only "0", "1" and "2" add text after the quoted file: /admin, /console, or just a space; any
  // other value, even "00", ends at the closing quote.
  const std::vector<Case> cases = {
      {"0", ".rdp\" /admin "}, {"1", ".rdp\" /console "}, {"2", ".rdp\" "}, {"-1", ".rdp\""},
      {"", ".rdp\""},          {"00", ".rdp\""},
  };
  for (const Case& c : cases) {
    const std::string line = ClientCommandLine(R"(C:\windows\system32\mstsc.exe)",
                                               R"(C:\My Servers\web01.rdp)", c.force_login);
    EXPECT_EQ(line, R"("C:\windows\system32\mstsc.exe" "C:\My Servers\web01)" + c.ending)
        << c.force_login;
  }
}

TEST(ClientCommandTest, ConnectionFieldsComeFromTheRecordWithThePasswordDeciphered) {
  const std::string key = "abc";
  JsonDocument servers;
  ASSERT_TRUE(servers.Parse(R"([{},{"服务器地址":"10.0.0.5","端口":"3390","用户名":"admin",)"
                            R"("密码":")" +
                            EncryptField("密码1", key) + R"(","备注":"web 01"}])"));
  const ConnectFields fields = ReadConnectFields(servers, 1, key);
  EXPECT_EQ(fields.address, "10.0.0.5");
  EXPECT_EQ(fields.port, "3390");
  EXPECT_EQ(fields.user, "admin");
  EXPECT_EQ(fields.password, "密码1");
  EXPECT_EQ(fields.remark, "web 01");
  // Record 0 is an empty object, so each field comes back empty.
  const ConnectFields empty = ReadConnectFields(servers, 0, key);
  EXPECT_EQ(empty.address, "");
  EXPECT_EQ(empty.password, "");
}

}  // namespace
}  // namespace tarnwick
