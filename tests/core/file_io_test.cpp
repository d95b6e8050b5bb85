/*
 * Tests an atomic file write, which goes through a temporary file beside the target and then
 * replaces the target. On success only the target is left; on failure at any step the old target
 * is left as it was and no temporary remains. The tests also cover the size-limited whole-file
 * read and UTF-8 path conversion. Failures are injected through FailingWriteSteps, and directory
 * listings check what a write leaves behind.
 */
#include "store/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/failing_write_steps.h"
#include "core/file_names.h"
#include "fixtures/scratch_directory.h"

namespace tarnwick {
namespace {

using Names = std::vector<std::string>;

// Each test gets its own scratch directory, so Listing sees only that test's files.
class FileIoTest : public ::testing::Test {
 protected:
  // Names are UTF-8 and are converted to a path, so non-ASCII names work on every platform.
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
  Names Listing() const { return FileNames(directory_.path()); }

  ScratchDirectory directory_;
};

// The second, shorter content must not keep the tail of the first, and bytes after a zero byte
// must be written too.
TEST_F(FileIoTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
  const auto file = File("账号.数据");
  ASSERT_TRUE(WriteFileAtomically(file, "first, longer content"));
  ASSERT_TRUE(WriteFileAtomically(file, std::string("se\0cond", 7)));
  EXPECT_EQ(ReadWholeFile(file), std::string("se\0cond", 7));
  EXPECT_EQ(Listing(), Names{"账号.数据"});
}

// Checks every failing step against two targets, one that exists and one that does not. The
// existing target keeps its old content, and the missing one is never created.
TEST_F(FileIoTest, FailureAtAnyStepLeavesTheTargetAndNoTemporaryFile) {
  const auto target = File("x.分组");
  const auto missing = File("new.分组");
  ASSERT_TRUE(WriteFileAtomically(target, "old content"));
  for (const auto& c : kEveryFailingStep) {
    const FailingWriteSteps steps(c.step);
    EXPECT_FALSE(WriteFileAtomically(target, "new, longer content", steps)) << c.what;
    EXPECT_FALSE(WriteFileAtomically(missing, "new", steps)) << c.what;
    EXPECT_EQ(ReadWholeFile(target), "old content") << c.what;
    EXPECT_EQ(Listing(), Names{"x.分组"}) << c.what;
  }
  // A target in a folder that does not exist fails without any injected fault.
  EXPECT_FALSE(WriteFileAtomically(File("missing") / "x.分组", "data"));
}

// Only the target's own name plus ".tmp-" and 16 hex digits counts as a leftover temporary and is
// deleted. Names with 17 digits, a word instead of digits, or another base name are kept. So is a
// directory, even when its name matches.
TEST_F(FileIoTest, StaleTemporariesOfTheTargetAreRemovedAndBlockNothing) {
  const auto target = File("t.分组");
  const Names others = {"t.分组.tmp-0123456789ABCDEF0", "t.分组.tmp-write",
                        "u.tmp-0123456789ABCDEF"};
  for (const std::string& name : others) {
    ASSERT_TRUE(WriteFileAtomically(File(name), "other"));
  }
  std::filesystem::create_directory(File("t.分组.tmp-FEDCBA9876543210"));
  // A stale temporary with a matching name exists before the write, and the write still succeeds.
  ASSERT_TRUE(WriteFileAtomically(File("t.分组.tmp-0123456789ABCDEF"), "stale"));

  ASSERT_TRUE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(ReadWholeFile(target), "new");
  Names expected = others;
  expected.push_back("t.分组");
  expected.push_back("t.分组.tmp-FEDCBA9876543210");
  std::ranges::sort(expected);
  EXPECT_EQ(Listing(), expected);
}

TEST_F(FileIoTest, ReadOnlyTargetStaysAsItIs) {
  namespace fs = std::filesystem;
  const auto target = File("config.ini");
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  const auto write_bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // All write bits are removed from the file only, not from the directory.
  fs::permissions(target, write_bits, fs::perm_options::remove);

  // The write must fail, not silently replace the file through its temporary, and it must leave
  // the permissions as they were.
  EXPECT_FALSE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(ReadWholeFile(target), "old");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(Listing(), Names{"config.ini"});
  // Gives the owner write access back, so the file ends the test as writable as it began.
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
}

// A missing file reads as nullopt, not as empty.
TEST_F(FileIoTest, ReadRefusesMissingAndOversizedFiles) {
  EXPECT_EQ(ReadWholeFile(File("none")), std::nullopt);
  const auto file = File("big");
  ASSERT_TRUE(WriteFileAtomically(file, std::string(100, 'x')));
  // The limit is inclusive: a 100-byte file is refused with a limit of 99 and read with a limit of
  // 100.
  EXPECT_EQ(ReadWholeFile(file, 99), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file, 100)->size(), 100u);
}

TEST_F(FileIoTest, Utf8PathsRoundTrip) {
  EXPECT_EQ(PathToUtf8(PathFromUtf8("默认.分组")), "默认.分组");
}

}  // namespace
}  // namespace tarnwick
