#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/file_io.h"

namespace tarnwick {
namespace {

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        std::filesystem::temp_directory_path() /
        ("tarnwick-file-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::filesystem::path directory_;
};

TEST_F(FileIoTest, WriteReplacesContentAndLeavesNoTemporaryFile) {
  const auto file = directory_ / PathFromUtf8("账号.数据");
  ASSERT_TRUE(WriteFileAtomically(file, "first, longer content"));
  ASSERT_TRUE(WriteFileAtomically(file, std::string("se\0cond", 7)));
  EXPECT_EQ(ReadWholeFile(file), std::string("se\0cond", 7));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(FileIoTest, FailedWriteLeavesTargetAndReportsFalse) {
  const auto missing_folder = directory_ / "missing" / "x.分组";
  EXPECT_FALSE(WriteFileAtomically(missing_folder, "data"));
  const auto target = directory_ / "target";
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  std::filesystem::create_directory(directory_ / "target.tmp-write");
  EXPECT_FALSE(WriteFileAtomically(target, "new"));
  EXPECT_EQ(ReadWholeFile(target), "old");
}

TEST_F(FileIoTest, ReadRefusesMissingAndOversizedFiles) {
  EXPECT_EQ(ReadWholeFile(directory_ / "none"), std::nullopt);
  const auto file = directory_ / "big";
  ASSERT_TRUE(WriteFileAtomically(file, std::string(100, 'x')));
  EXPECT_EQ(ReadWholeFile(file, 99), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file, 100)->size(), 100u);
}

TEST_F(FileIoTest, Utf8PathsRoundTrip) {
  EXPECT_EQ(PathToUtf8(PathFromUtf8("默认.分组")), "默认.分组");
}

}  // namespace
}  // namespace tarnwick
