/*
 * Exercises the group-file helpers on a scratch directory. They list names from files ending in
 * .分组, tell sync-tool conflict copies apart from groups, check and create new names, rename, and
 * delete after keeping a backup. Touch writes the one-byte text "x" atomically, so a rename or a
 * backup can be checked by reading that byte back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "servers/groups.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

class GroupsTest : public ::testing::Test {
 protected:
  void Touch(std::string_view name) {
    ASSERT_TRUE(WriteFileAtomically(directory_ / PathFromUtf8(name), "x"));
  }
  ScratchDirectory scratch_;
  // The reference is bound to scratch_'s path. It works because members are built in declaration
  // order, so scratch_ already exists when this is bound.
  const std::filesystem::path& directory_ = scratch_.path();
};

TEST_F(GroupsTest, ListedInCodePageOrderWithOnlyTheFinalEndingRemoved) {
  // File names differ in more than letter case: Windows would take "a" and "A" as one.
  for (const char* name :
       {"默认.分组", "b.分组", "A.分组", "c.分组", "c-d.分组", "测试.分组", "x.分组.分组",
        "notes.txt", "默认.分组.unreadable-20240503-101010", "分组"}) {
    Touch(name);
  }
  std::filesystem::create_directory(directory_ / PathFromUtf8("sub.分组"));
  // Traced: "A" comes before "b" and "c-d" before "c", with the non-ASCII names last. "x.分组.分组"
  // keeps its inner ending. The plain file "分组", the directory "sub.分组", the text file and the
  // dated unreadable copy are all left out.
  EXPECT_EQ(ListGroupNames(directory_),
            (std::vector<std::string>{"A", "b", "c-d", "c", "x.分组", "测试", "默认"}));
}

// The copies sync tools leave beside a group file are no groups of their own; names of
// the same forms beside no such group, or not of those forms, are.
TEST_F(GroupsTest, ConflictCopiesAreListedApartFromTheGroups) {
  for (const char* name :
       {"g.分组", "g (冲突副本 2024-05-03 101010).分组", "g-DESKTOP-7H2K9QF.分组", "g-HK.分组",
        "h.sync-conflict-20240503-101010-ABCDEFG.分组", "h.分组", "x (冲突副本 1).分组"}) {
    Touch(name);
  }
  // Only a name whose base group exists is taken as a copy, so "x (冲突副本 1)" stays a group. "g-HK"
  // is not of the copy form and stays a group too.
  EXPECT_EQ(ListGroupNames(directory_),
            (std::vector<std::string>{"g-HK", "g", "h", "x (冲突副本 1)"}));
  EXPECT_EQ(ListConflictCopies(directory_),
            (std::vector<ConflictCopy>{{"g (冲突副本 2024-05-03 101010)", "g"},
                                       {"g-DESKTOP-7H2K9QF", "g"},
                                       {"h.sync-conflict-20240503-101010-ABCDEFG", "h"}}));
  // A missing directory gives an empty list of copies, where ListGroupNames gives nullopt.
  EXPECT_EQ(ListConflictCopies(directory_ / "missing"), std::vector<ConflictCopy>{});
}

TEST_F(GroupsTest, AnEmptyDirectoryListsNoGroupAndOneThatCannotBeListedIsNoList) {
  EXPECT_EQ(ListGroupNames(directory_), std::vector<std::string>{});
  EXPECT_TRUE(HoldsNoGroupFile(directory_));
  for (const std::filesystem::path& unlistable : {directory_ / "missing", directory_ / "file"}) {
    // The file is made only on the second pass, so the first pass sees a path that does not exist.
    if (unlistable.filename() == "file") {
      Touch("file");
    }
    // A missing path and a regular file both count as unlistable. The listing is nullopt and
    // HoldsNoGroupFile answers false, so a place that cannot be read is never taken for an empty
    // one.
    EXPECT_EQ(ListGroupNames(unlistable), std::nullopt) << unlistable;
    EXPECT_FALSE(HoldsNoGroupFile(unlistable)) << unlistable;
  }
  Touch("A.分组");
  EXPECT_FALSE(HoldsNoGroupFile(directory_));
}

TEST_F(GroupsTest, NewGroupNamesAreChecked) {
  Touch("A.分组");
  struct Case {
    const char* name;
    NewGroupCheck expected;
  };
  // Traced: "A" exists, so it gives kExists. 默认 is refused even though no file of that name
  // exists. Separators, the drive colon, wildcard and quote characters, a tab, a trailing dot or
  // blank, and CON are all refused. "A-B" and "B (冲突副本 1)" stay usable.
  const Case cases[] = {
      {"测试", NewGroupCheck::kUsable},
      {"x.分组", NewGroupCheck::kUsable},
      {"A", NewGroupCheck::kExists},
      {"默认", NewGroupCheck::kUnusableName},
      {"", NewGroupCheck::kUnusableName},
      {"..", NewGroupCheck::kUnusableName},
      {"a/b", NewGroupCheck::kUnusableName},
      {"..\\evil", NewGroupCheck::kUnusableName},
      {"c:x", NewGroupCheck::kUnusableName},
      {"a*", NewGroupCheck::kUnusableName},
      {"a?", NewGroupCheck::kUnusableName},
      {"\"q\"", NewGroupCheck::kUnusableName},
      {"<a>", NewGroupCheck::kUnusableName},
      {"a|b", NewGroupCheck::kUnusableName},
      {"tab\t", NewGroupCheck::kUnusableName},
      {"dot.", NewGroupCheck::kUnusableName},
      {"blank ", NewGroupCheck::kUnusableName},
      {"CON", NewGroupCheck::kUnusableName},
      // Names that would be taken for conflict copies of "A" and not listed.
      {"A (冲突副本 1)", NewGroupCheck::kUnusableName},
      {"A-DESKTOP-7H2K9QF", NewGroupCheck::kUnusableName},
      {"A-B", NewGroupCheck::kUsable},
      {"B (冲突副本 1)", NewGroupCheck::kUsable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckNewGroupName(directory_, c.name), c.expected) << c.name;
  }
}

TEST_F(GroupsTest, CreatedGroupIsAnEmptyFile) {
  ASSERT_TRUE(CreateGroupFile(directory_, "测试"));
  EXPECT_EQ(ReadWholeFile(directory_ / PathFromUtf8("测试.分组")), "");
  EXPECT_EQ(ListGroupNames(directory_), std::vector<std::string>{"测试"});
}

TEST_F(GroupsTest, ARenameKeepsTheBytesUnderTheNewNameAndRefusesNamesInUse) {
  Touch("A.分组");
  Touch("B.分组");
  // The refusals come before the one successful rename, and the listing at the next check shows
  // they changed nothing. A missing source gives kFailed.
  EXPECT_EQ(RenameGroupFile(directory_, "A", "B"), GroupFileChange::kExists);
  EXPECT_EQ(RenameGroupFile(directory_, "A", "默认"), GroupFileChange::kUnusableName);
  EXPECT_EQ(RenameGroupFile(directory_, "A", "a/b"), GroupFileChange::kUnusableName);
  EXPECT_EQ(RenameGroupFile(directory_, "gone", "C"), GroupFileChange::kFailed);
  EXPECT_EQ(ListGroupNames(directory_), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(RenameGroupFile(directory_, "A", "东京"), GroupFileChange::kDone);
  EXPECT_EQ(ListGroupNames(directory_), (std::vector<std::string>{"B", "东京"}));
  EXPECT_EQ(ReadWholeFile(directory_ / PathFromUtf8("东京.分组")), "x");
}

TEST_F(GroupsTest, ADeletedGroupIsKeptInTheBackupsFirst) {
  Touch("A.分组");
  const RegisterBackups backups;
  // The deleted file is first copied into the backup versions under its file name, which is why
  // one version holding "x" remains.
  EXPECT_EQ(DeleteGroupFile(directory_, "A", backups), GroupFileChange::kDone);
  EXPECT_EQ(ListGroupNames(directory_), std::vector<std::string>{});
  const std::vector<BackupVersion> versions = ListVersions(directory_, "A.分组");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(ReadWholeFile(versions[0].path), "x");
  EXPECT_EQ(DeleteGroupFile(directory_, "A", backups), GroupFileChange::kFailed)
      << "no such group any more";
}

TEST_F(GroupsTest, AGroupThatCannotBeKeptIsNotDeleted) {
  Touch("A.分组");
  // A file where the backup folder would be.
  Touch("备份");
  // A file named 备份 stands where the backup folder would go, so no copy can be made. The delete
  // answers kNotKept and the group stays listed.
  EXPECT_EQ(DeleteGroupFile(directory_, "A", RegisterBackups()), GroupFileChange::kNotKept);
  EXPECT_EQ(ListGroupNames(directory_), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace tarnwick
