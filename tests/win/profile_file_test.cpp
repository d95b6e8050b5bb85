// The connection profile's file beside the program: made under a name no file holds,
// holding code page 936 bytes, and deleted only while it is still the file that was made.
#include "connect/profile_file_win.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

TEST(ProfileFileTest, TakesTheNextFreeNameAndDeletesOnlyItsOwnFile) {
  const ScratchDirectory directory;
  const std::filesystem::path users = directory.path() / PathFromUtf8("香港1.rdp");
  ASSERT_TRUE(WriteFileAtomically(users, "the user's own"));
  {
    const std::optional<MadeProfileFile> made =
        MadeProfileFile::Make(directory.path(), "香港1", "username:s:管理员");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->file(), directory.path() / PathFromUtf8("香港1 (2).rdp"));
    EXPECT_EQ(ReadWholeFile(made->file()), Utf8ToAnsi("username:s:管理员"));
  }
  EXPECT_FALSE(std::filesystem::exists(directory.path() / PathFromUtf8("香港1 (2).rdp")));
  EXPECT_EQ(ReadWholeFile(users), "the user's own");
}

TEST(ProfileFileTest, AFileThatTookTheNameMeanwhileStays) {
  const ScratchDirectory directory;
  std::optional<MadeProfileFile> made = MadeProfileFile::Make(directory.path(), "web", "profile");
  ASSERT_TRUE(made);
  const std::filesystem::path file = made->file();
  std::filesystem::remove(file);
  ASSERT_TRUE(WriteFileAtomically(file, "another program's"));
  made.reset();
  EXPECT_EQ(ReadWholeFile(file), "another program's");
}

TEST(ProfileFileTest, AMissingFolderMakesNoFile) {
  const ScratchDirectory directory;
  EXPECT_FALSE(MadeProfileFile::Make(directory.path() / "missing", "web", "profile"));
}

}  // namespace
}  // namespace tarnwick
