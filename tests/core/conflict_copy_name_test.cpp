// Which group file names stand for the conflict copies sync tools leave beside a group's
// file, and which stay groups of their own.
#include "store/conflict_copy_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarnwick {
namespace {

struct Case {
  std::string_view name;
  std::optional<std::string> copy_of;
};

TEST(ConflictCopyNameTest, CopiesAreToldByTheirNamesAndOnlyBesideTheirGroup) {
  const std::set<std::string, std::less<>> listed = {
      "g", "阿里云", "阿里云-HK", "a", "c", "服务器 (香港)", "w (冲突副本 1)", "DESKTOP-1ABCDEF"};
  const auto is_listed = [&](std::string_view name) { return listed.contains(name); };
  const Case cases[] = {
      // The notes in brackets.
      {"g (冲突副本 2024-05-03 101010)", "g"},
      {"g (冲突副本)", "g"},
      {"阿里云 (Tom's conflicted copy 2024-05-03)", "阿里云"},
      {"g (Conflicted Copy 2)", "g"},
      // "w" is not there: "w (冲突副本 1)" is a group of its own, with a copy.
      {"w (冲突副本 1) (冲突副本 2)", "w (冲突副本 1)"},
      {"w (冲突副本 1)", std::nullopt},
      {"x (冲突副本 1)", std::nullopt},  // nor "x"
      {"服务器 (香港)", std::nullopt},   // brackets without the note
      {"g (备用)", std::nullopt},
      {" (冲突副本)", std::nullopt},
      // The dated mark.
      {"g.sync-conflict-20240503-101010-ABCDEFG", "g"},
      {"g.sync-conflict-20240503-101010", "g"},
      {"g.sync-conflict-2024-05-03", std::nullopt},
      {"g.sync-conflict-20240503-101010-", std::nullopt},
      {"x.sync-conflict-20240503-101010-ABCDEFG", std::nullopt},
      // The computer's name.
      {"g-DESKTOP-7H2K9QF", "g"},
      {"阿里云-LAPTOP-AB12CD34", "阿里云"},
      {"g-WIN-0A1B2C3D4E5", "g"},
      {"g-PC-201905011230", "g"},
      {"阿里云-HK-USER-20171012XY", "阿里云-HK"},
      {"a-b", std::nullopt},  // a real group beside "a"
      {"a-B", std::nullopt},
      {"阿里云-HK", std::nullopt},  // a region, not a computer
      {"阿里云-HK2", std::nullopt},
      {"g-DESKTOP-ABCDEFG", std::nullopt},   // no digit in the made part
      {"g-DESKTOP-7h2k9qf", std::nullopt},   // Windows makes capitals
      {"g-DESKTOP-7H2K9QF1", std::nullopt},  // longer than a computer's name
      {"x-DESKTOP-7H2K9QF", std::nullopt},   // no group "x"
      {"-DESKTOP-7H2K9QF", std::nullopt},
      {"DESKTOP-1ABCDEF", std::nullopt},  // a group named like a computer
      // A copy of a copy belongs to the group at the end of the chain.
      {"g (冲突副本 1)-DESKTOP-7H2K9QF", std::nullopt},  // "g (冲突副本 1)" is not there
      {"g", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConflictCopyOf(c.name, is_listed), c.copy_of) << c.name;
  }
}

TEST(ConflictCopyNameTest, ACopyOfACopyBelongsToTheGroupAtTheEndOfTheChain) {
  const std::set<std::string, std::less<>> listed = {"g", "g (冲突副本 1)",
                                                     "g (冲突副本 1)-DESKTOP-7H2K9QF"};
  const auto is_listed = [&](std::string_view name) { return listed.contains(name); };
  EXPECT_EQ(ConflictCopyOf("g (冲突副本 1)-DESKTOP-7H2K9QF", is_listed), "g");
  EXPECT_EQ(
      ConflictCopyOf("g (冲突副本 1)-DESKTOP-7H2K9QF.sync-conflict-20240503-101010", is_listed),
      "g");
}

}  // namespace
}  // namespace tarnwick
