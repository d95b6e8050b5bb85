// Reading a file beside the other programs that use it at the same time.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "base/kernel_handle_win.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

class WholeFileReadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteFileAtomically(file_, "g bytes")); }

  // The file opened by another program for the access given, sharing everything.
  KernelHandle OpenedFor(DWORD access) const {
    return KernelHandle(CreateFileW(file_.c_str(), access,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  }

  ScratchDirectory directory_;
  const std::filesystem::path file_ = directory_.path() / PathFromUtf8("g.分组");
};

// A sync tool holds a file open this way to rename or delete it.
TEST_F(WholeFileReadTest, AFileHeldOpenToBeRenamedOrDeletedIsRead) {
  const KernelHandle held = OpenedFor(DELETE | GENERIC_READ);
  ASSERT_TRUE(held.valid());
  EXPECT_EQ(ReadWholeFile(file_), "g bytes");
}

TEST_F(WholeFileReadTest, AFileHeldWithoutSharingIsNotRead) {
  const KernelHandle held(CreateFileW(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held.valid());
  EXPECT_EQ(ReadWholeFile(file_), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
