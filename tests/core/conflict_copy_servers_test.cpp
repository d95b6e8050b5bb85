// What a merge of a conflict copy into its group offers: the copy's servers the group
// does not hold, read as an import reads servers.
#include "servers/conflict_copy_servers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/field_cipher.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

void Add(JsonDocument& document, std::string_view address, std::string_view remark,
         std::string_view password = "") {
  const std::string enciphered = password.empty() ? "" : EncryptField(password, kDataKey);
  const RecordField fields[] = {{"服务器地址", address},    {"端口", "3389"}, {"用户名", "u"},
                                {"密码", enciphered},       {"备注", remark}, {"归属", "本机"},
                                {"到期时间", "2024-06-03"}, {"费用", "30"}};
  ASSERT_TRUE(AppendRecord(document, fields));
}

std::vector<std::string> Addresses(const std::vector<ImportedServer>& servers) {
  std::vector<std::string> addresses;
  for (const ImportedServer& server : servers) {
    addresses.push_back(server.address + " " + server.remark);
  }
  return addresses;
}

TEST(ConflictCopyServersTest, TheCopysServersTheGroupDoesNotHoldAreOfferedOnce) {
  JsonDocument group;
  Add(group, "10.0.0.1", "一");
  Add(group, "10.0.0.2", "二");
  Add(group, "10.0.0.4", "四");  // added here after the copy parted
  JsonDocument copy;
  Add(copy, "10.0.0.1", "一");
  Add(copy, "10.0.0.2", "二 改");     // changed in the copy
  Add(copy, "10.0.0.3", "三", "pw");  // added in the copy
  Add(copy, "10.0.0.3", "三", "pw");  // the same record twice
  const std::vector<ImportedServer> offered = ServersOnlyInCopy(copy, group, kDataKey);
  EXPECT_EQ(Addresses(offered), (std::vector<std::string>{"10.0.0.2 二 改", "10.0.0.3 三"}));
  ASSERT_EQ(offered.size(), 2u);
  const ImportedServer& added = offered[1];
  EXPECT_EQ(added.password, "pw") << "deciphered, to be enciphered again when stored";
  EXPECT_EQ(added.port, "3389");
  EXPECT_EQ(added.user, "u");
  EXPECT_EQ(added.location, "本机");
  EXPECT_EQ(added.expiry, "2024-06-03");
  EXPECT_EQ(added.fee, "30");
  EXPECT_TRUE(added.problem.empty());

  EXPECT_TRUE(ServersOnlyInCopy(group, group, kDataKey).empty());
  EXPECT_EQ(ServersOnlyInCopy(copy, JsonDocument{}, kDataKey).size(), 3u);
}

}  // namespace
}  // namespace tarnwick
