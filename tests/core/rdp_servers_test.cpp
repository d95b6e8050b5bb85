/*
 * Tests ReadRdpServer, which reads one .rdp profile, given as UTF-16LE with a byte-order mark or
 * as plain text, into an ImportedServer. The remark is passed in and kept. Also covered: a
 * password that can't be deciphered, which gives a warning, and text with no address, which gives
 * a problem.
 */
#include "servers/rdp_servers.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// Writes the mark FF FE, then each code unit low byte first.
std::string Utf16WithMark(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Only this one hex text deciphers; any other gives nullopt.
std::optional<std::string> KnownPassword(std::string_view hex) {
  if (hex == "01000000D08C") {
    return "s3cret";
  }
  return std::nullopt;
}

TEST(RdpServersTest, TheAddressPortUserAndPasswordOfAProfileAreRead) {
  const std::string profile = Utf16WithMark(
      u"screen mode id:i:2\r\nfull address:s:win1.example.com:13389\r\n"
      u"username:s:Administrator\r\npassword 51:b:01000000D08C\r\n");
  const ImportedServer server = ReadRdpServer(profile, "东京 1", KnownPassword);
  EXPECT_EQ(server.address, "win1.example.com");
  EXPECT_EQ(server.port, "13389");
  EXPECT_EQ(server.user, "Administrator");
  EXPECT_EQ(server.password, "s3cret");
  EXPECT_EQ(server.remark, "东京 1");
  EXPECT_EQ(server.problem, "");
  EXPECT_EQ(server.warning, "");
}

TEST(RdpServersTest, APortSettingAPasswordOfAnotherUserAndABrokenProfile) {
  // Setting names match without regard to case, lines may end in a bare LF, and "Server Port"
  // supplies the port when the address has none.
  const ImportedServer other = ReadRdpServer(
      "Full Address:s:10.0.0.5\nServer Port:i:3390\nUserName:s:root\npassword 51:b:FFFF\n", "x",
      KnownPassword);
  EXPECT_EQ(other.address, "10.0.0.5");
  EXPECT_EQ(other.port, "3390");
  EXPECT_EQ(other.password, "");
  EXPECT_EQ(other.warning, "密码无法解密");
  EXPECT_EQ(other.problem, "");

  // Bytes with no setting lines at all give the problem 没有地址.
  const ImportedServer broken = ReadRdpServer("\x01\x02 nothing here", "y", KnownPassword);
  EXPECT_EQ(broken.problem, "没有地址");
}

}  // namespace
}  // namespace tarnwick
