/*
 * Tests the list of choices offered when a register is restored, and how the time of a kept
 * version is shown. The listed groups come first in their given order, followed by groups that
 * exist only in the backups, each once and marked as deleted. Backups of the accounts file and of
 * other files add no group choice.
 */
#include "store/restore_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/backup_name.h"

namespace tarnwick {
namespace {

BackupVersion Kept(std::string_view name) {
  // Builds a kept version from a backup name that must parse. The folder and the trailing 1 are
  // the same for every version built here.
  return {ParseBackupName(name).value(), std::filesystem::path("备份") / std::string(name), 1};
}

TEST(RestoreChoicesTest, ListedGroupsComeFirstThenGroupsKeptOnlyInTheBackups) {
  const std::vector<std::string> groups = {"默认", "机房"};
  // 旧机房 comes first in the input and has two versions, yet the result lists A before it and shows
  // 旧机房 only once.
  const std::vector<BackupVersion> kept = {
      Kept("旧机房.分组.20240305-140709-123"), Kept("机房.分组.20240305-140709-123"),
      Kept("A.分组.20240301-000000-000"),      Kept("旧机房.分组.20240306-000000-000-2"),
      Kept("账号.数据.20240305-140709-123"),   Kept("config.ini.20240305-140709-123")};
  EXPECT_EQ(GroupRestoreChoices(groups, kept),
            (std::vector<RestoreChoice>{{"默认", "默认.分组", "默认", false},
                                        {"机房", "机房.分组", "机房", false},
                                        {"A（已删除）", "A.分组", "A", true},
                                        {"旧机房（已删除）", "旧机房.分组", "旧机房", true}}));
  EXPECT_TRUE(GroupRestoreChoices({}, {}).empty());
  EXPECT_EQ(AccountRestoreChoice(), (RestoreChoice{"账号.数据", "账号.数据", "", false}));
}

TEST(RestoreChoicesTest, AVersionIsShownByTheSecondOfItsSave) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"g.分组.20240305-140709-123", "2024-03-05 14:07:09"},
      {"g.分组.19991231-235959-999-7", "1999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    // The milliseconds and any -N suffix after them are left out of the shown time.
    EXPECT_EQ(DisplayTime(ParseBackupName(c.name).value()), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace tarnwick
