// .rdg group files read through the system's XmlLite: the fixture files in UTF-8, UTF-16
// and the Chinese encodings, a password protected for this user, and files that are
// broken, carry a document type definition or are another program's XML.
#include <gtest/gtest.h>

#include <windows.h>

#include <dpapi.h>
#include <wincrypt.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "connect/profile_password_win.h"
#include "servers/rdg_file_win.h"
#include "store/file_io.h"
#include "store/text_codec.h"
#include "store/xml_reader_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Returns the text missing when the variable is unset or the file cannot be read, so the checks
// that follow fail instead of crashing.
std::string Fixture(std::string_view name) {
  // The fixtures lie on the Unix side, drive Z: under Wine; ctest names their folder (the
  // source file's own name may be relative to the build, as a compiler cache gives it).
  const char* fixtures = std::getenv("TARNWICK_TEST_DATA");
  // ADD_FAILURE records the failure but lets the caller go on with the placeholder.
  if (fixtures == nullptr) {
    ADD_FAILURE() << "TARNWICK_TEST_DATA is not set";
    return "missing";
  }
  return ReadWholeFile(std::filesystem::path("Z:" + std::string(fixtures)) / "rdg" /
                       PathFromUtf8(std::string(name)))
      .value_or("missing");
}

// Reads with UnprotectUserPassword as the password decoder; a reported problem becomes a test
// failure and an empty result.
ImportedServers Servers(std::string_view bytes) {
  auto read = ReadRdgServers(bytes, UnprotectUserPassword);
  if (const std::string* problem = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << *problem;
    return {};
  }
  return std::get<ImportedServers>(std::move(read));
}

// Why the bytes cannot be read; "read" when they can.
std::string Problem(std::string_view bytes) {
  auto read = ReadRdgServers(bytes, UnprotectUserPassword);
  const std::string* problem = std::get_if<std::string>(&read);
  // Gives read for bytes that parse, so a test can compare against that word.
  return problem != nullptr ? *problem : "read";
}

TEST(RdgFileTest, TheGroupsServersAndCredentialsOfAFileAreRead) {
  const ImportedServers read = Servers(Fixture("托管服务器.rdg"));
  struct Expected {
    std::string address, port, user, remark, group, warning;
  };
  // The first two servers carry a warning and, like all the others, an empty password; a port left
  // at its default reads as an empty string.
  const std::vector<Expected> expected = {
      {"203.0.113.10", "", "CORP\\webadmin", "东京 web1", "客户A/Web", "密码无法解密"},
      {"web2.example.com", "13389", "CORP\\webadmin", "东京 web2", "客户A/Web", "密码无法解密"},
      {"198.51.100.7", "3390", ".\\dba", "大阪 db", "数据库 & 备份", ""},
      {"192.0.2.1", "", "Administrator", "跳板机", "", ""},
  };
  ASSERT_EQ(read.servers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ImportedServer& server = read.servers[i];
    EXPECT_EQ(server.address, expected[i].address) << i;
    EXPECT_EQ(server.port, expected[i].port) << i;
    EXPECT_EQ(server.user, expected[i].user) << i;
    // Every server from this fixture comes back with an empty password, the warned ones included.
    EXPECT_EQ(server.password, "") << i;
    EXPECT_EQ(server.remark, expected[i].remark) << i;
    EXPECT_EQ(server.group, expected[i].group) << i;
    EXPECT_EQ(server.warning, expected[i].warning) << i;
    // No server in this fixture carries a problem of its own.
    EXPECT_EQ(server.problem, "") << i;
  }
}

TEST(RdgFileTest, TheOlderLayoutReadsTheSameInUtf8AndUtf16) {
  // The same content in UTF-8 and UTF-16 must read the same; the password includes a < character.
  for (const std::string_view name : {"旧版.rdg", "旧版-utf16.rdg"}) {
    const ImportedServers read = Servers(Fixture(name));
    ASSERT_EQ(read.servers.size(), 1u) << name;
    EXPECT_EQ(read.servers[0].address, "192.0.2.20") << name;
    EXPECT_EQ(read.servers[0].remark, "机房一号") << name;
    EXPECT_EQ(read.servers[0].group, "机房") << name;
    EXPECT_EQ(read.servers[0].user, "root") << name;
    EXPECT_EQ(read.servers[0].password, "Pa55<word") << name;
  }
}

TEST(RdgFileTest, AFileInAChineseEncodingIsRead) {
  const std::string utf8 = Fixture("旧版.rdg");
  // Finds the UTF-8 declaration so that it can be swapped for each Chinese encoding name.
  const std::size_t declared = utf8.find("encoding=\"utf-8\"");
  ASSERT_NE(declared, std::string::npos);
  for (const std::string_view encoding : {"GBK", "GB2312", "GB18030"}) {
    std::string file = utf8;
    file.replace(declared, std::string_view("encoding=\"utf-8\"").size(),
                 "encoding=\"" + std::string(encoding) + "\"");
    // Utf8ToAnsi re-encodes the whole file to code page 936 bytes; the reader must accept each of
    // the three declared names for those bytes.
    const ImportedServers read = Servers(Utf8ToAnsi(file));
    ASSERT_EQ(read.servers.size(), 1u) << encoding;
    EXPECT_EQ(read.servers[0].remark, "机房一号") << encoding;
    EXPECT_EQ(read.servers[0].group, "机房") << encoding;
    EXPECT_EQ(read.servers[0].password, "Pa55<word") << encoding;
  }
}

// The password as the file keeps it: the wide text protected for the current user, in
// base64.
std::string ProtectedPassword(std::wstring_view password) {
  // The byte count is characters times sizeof(wchar_t), with no terminator; the const_cast only
  // satisfies DATA_BLOB's non-const pointer.
  DATA_BLOB plain{static_cast<DWORD>(password.size() * sizeof(wchar_t)),
                  reinterpret_cast<BYTE*>(const_cast<wchar_t*>(password.data()))};
  DATA_BLOB blob{};
  // With no entropy and no flags, the blob is bound to the current user, whose session the test
  // decrypts in.
  EXPECT_TRUE(CryptProtectData(&plain, nullptr, nullptr, nullptr, nullptr, 0, &blob));
  DWORD length = 0;
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  // The call with a null buffer gets the required length including the terminator; the second call
  // writes the text and sets length without it, and the resize trims to that.
  CryptBinaryToStringA(blob.pbData, blob.cbData, flags, nullptr, &length);
  std::string text(length, '\0');
  CryptBinaryToStringA(blob.pbData, blob.cbData, flags, text.data(), &length);
  // The protected blob was allocated by CryptProtectData and is freed with LocalFree.
  LocalFree(blob.pbData);
  text.resize(length);
  return text;
}

TEST(RdgFileTest, APasswordProtectedForThisUserIsDeciphered) {
  // The server's credentials come FromParent, so the group's user name and protected password
  // reach it.
  const std::string file =
      "<RDCMan><file><group><properties><name>g</name></properties>"
      "<logonCredentials inherit=\"None\"><userName>admin</userName>"
      "<password>" +
      ProtectedPassword(L"密码s3cret") +
      "</password></logonCredentials>"
      "<server><properties><name>192.0.2.9</name></properties>"
      "<logonCredentials inherit=\"FromParent\" /></server>"
      "</group></file></RDCMan>";
  const ImportedServers read = Servers(file);
  ASSERT_EQ(read.servers.size(), 1u);
  EXPECT_EQ(read.servers[0].password, "密码s3cret");
  // A password that deciphers leaves no warning.
  EXPECT_EQ(read.servers[0].warning, "");
}

TEST(RdgFileTest, BrokenFilesDtdsAndOtherXmlAreToldAndGiveNoServers) {
  const std::string broken = Problem(Fixture("损坏.rdg"));
  // A parse error begins with the fixed prefix checked here and mentions XML.
  EXPECT_TRUE(broken.starts_with("第 ")) << broken;
  EXPECT_NE(broken.find("XML"), std::string::npos) << broken;
  // A document type definition is refused and its message names DTD.
  EXPECT_NE(Problem(Fixture("dtd.rdg")).find("DTD"), std::string::npos)
      << Problem(Fixture("dtd.rdg"));
  // Well-formed XML from another program gets its own fixed message.
  EXPECT_EQ(Problem(Fixture("settings.xml")), "不是 .rdg 分组文件");
  EXPECT_NE(Problem(""), "read");
  // A NUL, a UTF-16 little-endian byte order mark and a <, which cannot be read.
  EXPECT_NE(Problem(std::string("\x00\xFF\xFE<", 4)), "read");
  // The first 200 bytes end the older fixture early, leaving its elements unclosed.
  const std::string truncated = Fixture("旧版.rdg").substr(0, 200);
  EXPECT_NE(Problem(truncated), "read");
}

TEST(RdgFileTest, NestingDeeperThanTheLimitIsRefused) {
  std::string deep = "<file>";
  // Counting the file element, the nesting is kMostXmlDepth + 1 levels deep, which must be refused
  // with the nesting message.
  for (unsigned i = 0; i < kMostXmlDepth; ++i) {
    deep += "<group>";
  }
  for (unsigned i = 0; i < kMostXmlDepth; ++i) {
    deep += "</group>";
  }
  EXPECT_NE(Problem(deep + "</file>").find("元素嵌套太深"), std::string::npos)
      << Problem(deep + "</file>");
  // Two levels with a bare file root still read.
  EXPECT_EQ(Problem("<file><group></group></file>"), "read") << "a shallow file is read";
}

}  // namespace
}  // namespace tarnwick
