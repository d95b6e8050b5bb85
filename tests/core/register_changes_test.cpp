/*
 * Tests how a list of changed file names becomes the set of registers it touches, and how the
 * inbox gathers such changes between wake-ups. RegisterChangesOf maps each name ending exactly in
 * .分组 to its group and the account file to the accounts flag, while the lost flag makes every
 * register count as touched. The inbox merges what it is given and asks for a wake-up only for the
 * first non-empty change before a Take.
 */
#include "store/register_changes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Groups = std::set<std::string>;

TEST(RegisterChangesTest, OnlyGroupFilesAndTheAccountFileCount) {
  // Each case lists the changed names with the groups and accounts flag they must yield. The
  // repeated A.分组 in the third case shows that groups form a set, and the last two cases show that
  // only an exact suffix counts.
  const struct {
    std::vector<std::string> names;
    Groups groups;
    bool accounts;
  } cases[] = {
      {{"A.分组"}, {"A"}, false},
      {{"账号.数据"}, {}, true},
      {{"工作 服务器.分组", "账号.数据", "A.分组", "A.分组"}, {"A", "工作 服务器"}, true},
      // The temporary files of an atomic write, copies kept aside, and other files.
      {{"A.分组.tmp-0123456789ABCDEF", "账号.数据.tmp-0123456789ABCDEF"}, {}, false},
      {{"config.ini", "qqwry.dat", ".分组", "A.分组.bak", "账号.数据.old"}, {}, false},
  };
  for (const auto& c : cases) {
    // The lost flag is false here, so only the names decide the result and all stays off.
    const RegisterChanges changes = RegisterChangesOf(c.names, false);
    EXPECT_EQ(changes.groups, c.groups) << c.names.front();
    EXPECT_EQ(changes.accounts, c.accounts) << c.names.front();
    EXPECT_FALSE(changes.all);
    EXPECT_EQ(changes.empty(), c.groups.empty() && !c.accounts) << c.names.front();
  }
}

TEST(RegisterChangesTest, LostChangesTouchEveryRegister) {
  // With the lost flag and no names, any group name asked about must count as touched, since which
  // files changed is not known.
  const RegisterChanges lost = RegisterChangesOf({}, true);
  EXPECT_FALSE(lost.empty());
  EXPECT_TRUE(lost.TouchesGroup("任何分组"));
  EXPECT_TRUE(lost.TouchesGroupFiles());
  EXPECT_TRUE(lost.TouchesAccounts());

  const std::vector<std::string> names = {"A.分组"};
  const RegisterChanges one = RegisterChangesOf(names, false);
  EXPECT_TRUE(one.TouchesGroup("A"));
  EXPECT_FALSE(one.TouchesGroup("B"));
  EXPECT_FALSE(one.TouchesAccounts());
}

TEST(RegisterChangesTest, TheInboxGathersChangesAndAsksForOneWakeUpUntilTaken) {
  RegisterChangeInbox inbox;
  const std::vector<std::string> first = {"A.分组"};
  const std::vector<std::string> second = {"B.分组", "账号.数据"};
  const std::vector<std::string> other = {"config.ini"};
  EXPECT_FALSE(inbox.Add(RegisterChangesOf(other, false))) << "nothing to take";
  EXPECT_TRUE(inbox.Add(RegisterChangesOf(first, false)));
  // The second batch is merged into the first until Take, which is why the taken change holds both
  // A and B and the accounts flag.
  EXPECT_FALSE(inbox.Add(RegisterChangesOf(second, false))) << "a wake-up is on its way";
  const RegisterChanges taken = inbox.Take();
  EXPECT_EQ(taken.groups, (Groups{"A", "B"}));
  EXPECT_TRUE(taken.accounts);
  EXPECT_TRUE(inbox.Take().empty());
  // After Take has emptied the inbox, the next change asks for a wake-up again, even one built
  // only from the lost flag.
  EXPECT_TRUE(inbox.Add(RegisterChangesOf({}, true)));
}

}  // namespace
}  // namespace tarnwick
