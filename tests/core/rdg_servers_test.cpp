/*
 * Feeds RdgServerReader, as an XmlEventSink, the element events that Events builds in code rather
 * than parsing XML text, then checks the ImportedServers it collects. A group path is made from
 * the names of nested groups. An address and port are split from a server's name. Credentials are
 * resolved through inheritance and named profiles, and passwords are deciphered by the callback
 * given to the reader's constructor. Other tests cover warnings and problems for bad values,
 * documents of another kind, stray events, and the limits on nesting depth, text length and row
 * count.
 */
#include "servers/rdg_servers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Hands a reader the events a document would give, element by element.
class Events {
 public:
  // Holds the sink by reference, so the reader must outlive the Events built on it.
  explicit Events(XmlEventSink& sink) : sink_(sink) {}
  // Returns *this so that whole trees can be written as one chain of calls.
  Events& Open(std::string_view name, std::vector<XmlAttribute> attributes = {}) {
    sink_.StartElement(name, attributes);
    return *this;
  }
  Events& Close() {
    sink_.EndElement();
    return *this;
  }
  // A leaf is its start event, one Text event and its end event.
  Events& Leaf(std::string_view name, std::string_view text,
               std::vector<XmlAttribute> attributes = {}) {
    Open(name, std::move(attributes));
    sink_.Text(text);
    return Close();
  }
  // <properties><name>name</name>[<displayName>display</displayName>]</properties>
  Events& Properties(std::string_view name, std::string_view display = {}) {
    Open("properties").Leaf("name", name);
    if (!display.empty()) {
      Leaf("displayName", display);
    }
    return Close();
  }
  // Writes a logonCredentials element with inherit None and a Custom profile. The domain element
  // is left out when no domain is given.
  Events& Credentials(std::string_view user, std::string_view password,
                      std::string_view domain = {}) {
    Open("logonCredentials", {{"inherit", "None"}})
        .Leaf("profileName", "Custom", {{"scope", "Local"}});
    Leaf("userName", user).Leaf("password", password);
    if (!domain.empty()) {
      Leaf("domain", domain);
    }
    return Close();
  }
  // An empty credentials element that defers to the enclosing group.
  Events& Inherited() { return Open("logonCredentials", {{"inherit", "FromParent"}}).Close(); }

 private:
  XmlEventSink& sink_;
};

// "AQID" and "BAUG" are the base64 forms of the protected bytes 01 02 03 and 04 05 06.
std::optional<std::string> KnownPassword(std::string_view bytes) {
  // Only these two byte sequences decipher. Every other input gives nullopt, which the reader
  // reports as the warning 密码无法解密.
  if (bytes == std::string("\x01\x02\x03")) {
    return "s3cret";
  }
  if (bytes == std::string("\x04\x05\x06")) {
    return "组密码";
  }
  return std::nullopt;
}

TEST(RdgServersTest, NestedGroupsGiveTheirPathAndEachServerItsOwnCredentials) {
  RdgServerReader reader(KnownPassword);
  Events(reader)
      .Open("RDCMan", {{"programVersion", "2.90"}, {"schemaVersion", "3"}})
      .Open("file")
      .Properties("托管服务器")
      .Open("group")
      .Properties("客户A")
      .Open("group")
      .Properties("Web")
      .Open("server")
      .Properties("web1.example.com:13389", "东京 web1")
      .Credentials("administrator", "AQID", "CORP")
      .Close()
      .Close()
      .Close()
      .Open("server")
      .Properties("10.0.0.5")
      .Credentials("ops@corp.example", "", "CORP")
      .Close()
      .Close()
      .Close();
  // The document has the RDCMan root.
  ASSERT_TRUE(reader.IsGroupFile());
  const ImportedServers read = reader.Servers();
  ASSERT_EQ(read.servers.size(), 2u);
  const ImportedServer& web = read.servers[0];
  // The name "web1.example.com:13389" is split at its colon into address and port.
  EXPECT_EQ(web.address, "web1.example.com");
  EXPECT_EQ(web.port, "13389");
  EXPECT_EQ(web.remark, "东京 web1");
  // The file's own name is not part of the path; only group names are, joined with "/".
  EXPECT_EQ(web.group, "客户A/Web");
  // The domain is put before the user with a backslash.
  EXPECT_EQ(web.user, "CORP\\administrator");
  EXPECT_EQ(web.password, "s3cret");
  EXPECT_EQ(web.warning, "");
  EXPECT_EQ(web.problem, "");
  const ImportedServer& plain = read.servers[1];
  EXPECT_EQ(plain.group, "") << "a server directly in the file has no group";
  // Even though the domain CORP is given, a user containing "@" is kept as written.
  EXPECT_EQ(plain.user, "ops@corp.example") << "a user that names its domain stays";
  EXPECT_EQ(plain.password, "");
  EXPECT_EQ(plain.warning, "") << "no password is no fault";
  EXPECT_FALSE(read.cut);
}

// The file has fileuser with an empty password, 运维 has groupuser with a password, and inner
// defers. Each server then climbs to the nearest level that has credentials of its own.
TEST(RdgServersTest, CredentialsAreInheritedFromTheNearestGroupThatHasItsOwn) {
  RdgServerReader reader(KnownPassword);
  Events events(reader);
  events.Open("RDCMan").Open("file").Properties("f").Credentials("fileuser", "", "FILEDOM");
  events.Open("group").Properties("运维").Credentials("groupuser", "BAUG", "GRP");
  events.Open("group").Properties("inner").Inherited();
  events.Open("server").Properties("1.1.1.1").Inherited().Close();  // from 运维, two up
  events.Open("server").Properties("1.1.1.2").Close();              // no element: inherits as well
  // An own credentials element with an empty domain gives the bare user name, with no prefix.
  events.Open("server").Properties("1.1.1.3").Credentials("own", "", "").Close();
  events.Close().Close();  // inner, 运维
  // "other" has no credentials element, so its server climbs past it to the file's credentials.
  events.Open("group").Properties("other").Open("server").Properties("2.2.2.2").Close().Close();
  events.Close().Close();
  const ImportedServers read = reader.Servers();
  ASSERT_EQ(read.servers.size(), 4u);
  struct Expected {
    std::string group;
    std::string user;
    std::string password;
  };
  const std::vector<Expected> expected = {{"运维/inner", "GRP\\groupuser", "组密码"},
                                          {"运维/inner", "GRP\\groupuser", "组密码"},
                                          {"运维/inner", "own", ""},
                                          {"other", "FILEDOM\\fileuser", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.servers[i].group, expected[i].group) << i;
    EXPECT_EQ(read.servers[i].user, expected[i].user) << i;
    EXPECT_EQ(read.servers[i].password, expected[i].password) << i;
  }
}

// storeAsClearText="False" acts like no attribute: the text is treated as protected bytes. "True"
// keeps the text as the password itself.
TEST(RdgServersTest, PasswordsThatCannotBeDecipheredAreLeftEmptyAndWarnedOf) {
  struct Case {
    std::string password;
    std::vector<XmlAttribute> attributes;
    std::string expected;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"AQID", {}, "s3cret", ""},
      {"AQID", {{"storeAsClearText", "False"}}, "s3cret", ""},
      {"BwgJ", {}, "", "密码无法解密"},         // another user's
      {"not base64!", {}, "", "密码无法解密"},  // no protected bytes at all
      {"明文密码", {{"storeAsClearText", "True"}}, "明文密码", ""},
  };
  for (const Case& c : cases) {
    RdgServerReader reader(KnownPassword);
    Events(reader)
        .Open("file")
        .Open("server")
        .Properties("1.2.3.4")
        .Open("logonCredentials")
        .Leaf("userName", "u")
        .Leaf("password", c.password, c.attributes)
        .Close()
        .Close()
        .Close();
    const ImportedServers read = reader.Servers();
    ASSERT_EQ(read.servers.size(), 1u) << c.password;
    EXPECT_EQ(read.servers[0].password, c.expected) << c.password;
    EXPECT_EQ(read.servers[0].warning, c.warning) << c.password;
    // A password that can't be deciphered is only a warning, not a problem; the server is still
    // imported.
    EXPECT_EQ(read.servers[0].problem, "") << c.password;
  }
  // With no deciphering callback, even "AQID" can't be deciphered. The server element is never
  // closed here, yet it is still read.
  RdgServerReader without_service(nullptr);
  Events(without_service)
      .Open("file")
      .Open("server")
      .Properties("1.2.3.4")
      .Credentials("u", "AQID");
  EXPECT_EQ(without_service.Servers().servers.at(0).warning, "密码无法解密");
}

TEST(RdgServersTest, PortsOldLayoutsProfilesAndServersOutsideTheTree) {
  RdgServerReader reader(KnownPassword);
  Events events(reader);
  // A profile declared in credentialsProfiles under the file can be named later by a server's
  // credentials.
  events.Open("RDCMan").Open("file").Properties("f");
  events.Open("credentialsProfiles")
      .Open("credentialsProfile", {{"inherit", "None"}})
      .Leaf("profileName", "运维账号", {{"scope", "File"}})
      .Leaf("userName", "ops")
      .Leaf("password", "AQID")
      .Leaf("domain", "OPS")
      .Close()
      .Close();
  events.Open("group").Properties("g");
  // The group's connection settings give port 3390 to the servers inside it.
  events.Open("connectionSettings", {{"inherit", "None"}}).Leaf("port", "3390").Close();
  // The older layout: name and display name right inside the server.
  events.Open("server").Leaf("name", " 5.5.5.5 ").Leaf("displayName", "旧格式").Close();
  // The server's own connection settings override the group's port. Its credentials name the
  // profile "运维账号" and hold no user of their own, so the profile's user, password and domain
  // apply.
  events.Open("server")
      .Properties("6.6.6.6")
      .Open("connectionSettings", {{"inherit", "None"}})
      .Leaf("port", "3389")
      .Close()
      .Open("logonCredentials", {{"inherit", "None"}})
      .Leaf("profileName", "运维账号", {{"scope", "File"}})
      .Close()
      .Close();
  events.Open("server").Properties("srv01").Close();  // no dot: not an address
  events.Close().Close();
  // Lists of servers outside the groups name servers of the tree again.
  events.Open("connected").Open("server").Properties("7.7.7.7").Close().Close();
  events.Close();
  const ImportedServers read = reader.Servers();
  ASSERT_EQ(read.servers.size(), 3u);
  EXPECT_EQ(read.servers[0].address, "5.5.5.5");
  EXPECT_EQ(read.servers[0].port, "3390") << "from the group's connection settings";
  EXPECT_EQ(read.servers[0].remark, "旧格式");
  // An explicit 3389 is stored as an empty port.
  EXPECT_EQ(read.servers[1].port, "") << "3389 is the port when none is named";
  EXPECT_EQ(read.servers[1].user, "OPS\\ops");
  EXPECT_EQ(read.servers[1].password, "s3cret");
  EXPECT_EQ(read.servers[2].problem, "地址不对: srv01");
}

// A document whose root is neither RDCMan nor file is not a group file, and its servers are not
// read.
TEST(RdgServersTest, OtherDocumentsAreNoGroupFilesAndBrokenStreamsDoNoHarm) {
  RdgServerReader other(KnownPassword);
  Events(other).Open("configuration").Open("server").Properties("1.1.1.1").Close().Close();
  EXPECT_FALSE(other.IsGroupFile());
  EXPECT_TRUE(other.Servers().servers.empty());

  RdgServerReader broken(KnownPassword);
  // An end event with nothing open, and text outside any element, must be ignored without harming
  // the events that follow.
  broken.EndElement();
  broken.Text("stray");
  Events(broken).Open("file").Open("server").Open("properties").Leaf("name", "1.1.1.1");
  EXPECT_EQ(broken.Servers().servers.at(0).address, "1.1.1.1") << "an unclosed server counts";
}

// The group name of 10,000 characters is cut to 4096. A server placed under 300 more nested groups
// is too deep and is left out, while the server right inside the first group is kept.
TEST(RdgServersTest, ElementsNestedTooDeepAreLeftOutAndLongTextsCut) {
  RdgServerReader reader(KnownPassword);
  Events events(reader);
  events.Open("file").Open("group").Properties(std::string(10'000, 'g'));
  events.Open("server").Properties("1.1.1.1").Close();
  for (int i = 0; i < 300; ++i) {
    events.Open("group");
  }
  events.Open("server").Properties("2.2.2.2").Close();
  const ImportedServers read = reader.Servers();
  ASSERT_EQ(read.servers.size(), 1u);
  EXPECT_EQ(read.servers[0].group, std::string(4096, 'g'));
}

TEST(RdgServersTest, AtMostTheRowLimitIsRead) {
  RdgServerReader reader(KnownPassword);
  Events events(reader);
  events.Open("file");
  // The loop runs from 0 through kMostImportedRows inclusive, so it gives one server more than the
  // limit.
  for (std::size_t i = 0; i <= kMostImportedRows; ++i) {
    events.Open("server").Leaf("name", "10.0.0.1").Close();
  }
  events.Close();
  const ImportedServers read = reader.Servers();
  // The surplus server is dropped, and cut reports that the list was trimmed.
  EXPECT_EQ(read.servers.size(), kMostImportedRows);
  EXPECT_TRUE(read.cut);
}

}  // namespace
}  // namespace tarnwick
