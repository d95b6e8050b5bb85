// Saves with backups on a real, nearly full disk: a small file system mounted for the
// test (Linux, as root, in a mount namespace of the test's own, so that the mount ends
// with the test's process whatever happens), filled up to a chosen room.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "fixtures/scratch_directory.h"
#include "store/backup_notice.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/free_space.h"
#include "store/register_backups.h"

namespace tarnwick {
namespace {

constexpr std::uintmax_t kKiB = 1024;

// A tmpfs of the given size on folder while the object lives; error() tells why not.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, std::uintmax_t bytes) : folder_(folder) {
#ifdef _WIN32
    (void)bytes;
    error_ = "a small disk is mounted on Linux only";
#else
    std::filesystem::create_directory(folder);
    const std::string size = "size=" + std::to_string(bytes);
    if (::unshare(CLONE_NEWNS) != 0) {
      error_ = std::string("a mount namespace of its own: ") + std::strerror(errno);
    } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               ::mount("tarnwick-test", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      error_ = std::string("mounting a tmpfs: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
#endif
  }
  ~SmallDisk() {
#ifndef _WIN32
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    }
#endif
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::string& error() const {
    return error_;
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string error_;
};

std::uintmax_t Available(const std::filesystem::path& folder) {
  return SystemFreeSpace().AvailableBytes(folder).value_or(0);
}

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk_.error().empty()) {
      GTEST_SKIP() << "no small disk for the test (" << disk_.error() << ")";
    }
  }

  // Writes a file of other data so that the disk has about `left` bytes available.
  void LeaveAvailable(std::uintmax_t left) {
    const std::uintmax_t available = Available(folder_);
    ASSERT_GE(available, left);
    std::ofstream out(folder_ / ("other data " + std::to_string(++fillers_)), std::ios::binary);
    out << std::string(available - left, 'x');
    out.close();
    ASSERT_TRUE(out) << "the other data fits";
  }

  // A save as a register save makes it: backup, atomic write, keep. Whether the new
  // bytes were written.
  bool Save(const std::string& bytes, BackupResult& result) {
    PendingBackup backup = backups_.BackUpBeforeSave(file_, bytes.size());
    result = backup.result();
    const bool written = WriteFileAtomically(file_, bytes);
    if (written) {
      backup.Keep();
    }
    return written;
  }

  // The first byte of each version, newest first.
  std::string Kept() const {
    std::string letters;
    for (const BackupVersion& version : ListVersions(folder_, "g.分组")) {
      letters += ReadWholeFile(version.path).value_or("?").substr(0, 1);
    }
    return letters;
  }

  ScratchDirectory directory_;
  std::filesystem::path folder_ = directory_.path() / "disk";
  SmallDisk disk_{folder_, 8 * kKiB* kKiB};
  std::filesystem::path file_ = folder_ / PathFromUtf8("g.分组");
  const RegisterBackups backups_;
  int fillers_ = 0;
};

// The content of save n: 48 pages of one letter.
std::string Content(int n) {
  return std::string(48 * 4 * kKiB, static_cast<char>('A' + n % 26));
}

TEST_F(FullDiskTest, TheSavesGoOnAndTheBackupsLeaveRoomOnTheDisk) {
  ASSERT_TRUE(WriteFileAtomically(file_, Content(0)));
  // Room for about sixteen versions of the file.
  LeaveAvailable(3 * kKiB * kKiB);
  for (int n = 1; n <= 30; ++n) {
    BackupResult result{};
    ASSERT_TRUE(Save(Content(n), result)) << "save " << n;
    EXPECT_EQ(result, BackupResult::kWritten) << "save " << n;
  }
  EXPECT_EQ(ReadWholeFile(file_), Content(30));
  const std::string kept = Kept();
  EXPECT_GE(kept.size(), 3u);
  EXPECT_EQ(kept.substr(0, 3), (std::string{Content(29)[0], Content(28)[0], Content(27)[0]}))
      << "the newest versions stay";
  EXPECT_GE(Available(folder_), std::uintmax_t{1} << 20)
      << "the backups leave the room they keep spare";
  EXPECT_FALSE(backups_.ran_short_of_room());
}

TEST_F(FullDiskTest, WithoutRoomForAVersionTheSaveGoesWithoutOneAndSaysSo) {
  ASSERT_TRUE(WriteFileAtomically(file_, Content(0)));
  LeaveAvailable(3 * kKiB * kKiB);
  for (int n = 1; n <= 8; ++n) {
    BackupResult result{};
    ASSERT_TRUE(Save(Content(n), result));
    ASSERT_EQ(result, BackupResult::kWritten);
  }
  const std::string kept = Kept();
  ASSERT_EQ(kept.size(), 8u);
  BackupNotice notice;

  // Room for the save, not for a version even with the five oldest gone.
  LeaveAvailable(288 * kKiB);
  BackupResult result{};
  EXPECT_TRUE(Save(Content(9), result));
  EXPECT_EQ(result, BackupResult::kNoRoom);
  EXPECT_EQ(ReadWholeFile(file_), Content(9));
  EXPECT_EQ(Kept(), kept) << "no version goes for a save that keeps none";
  EXPECT_EQ(notice.AfterSave(backups_), "磁盘空间不足，本次保存未留备份");

  // Too little room for the save itself: the oldest version makes it.
  LeaveAvailable(128 * kKiB);
  EXPECT_TRUE(Save(Content(10), result));
  EXPECT_EQ(result, BackupResult::kNoRoom);
  EXPECT_EQ(ReadWholeFile(file_), Content(10));
  EXPECT_EQ(Kept(), kept.substr(0, 7));

  // No room at all: the oldest versions make room for the save, the newest stays.
  LeaveAvailable(0);
  EXPECT_TRUE(Save(Content(11), result));
  EXPECT_EQ(result, BackupResult::kNoRoom);
  EXPECT_EQ(ReadWholeFile(file_), Content(11));
  EXPECT_EQ(Kept(), kept.substr(0, 5));
}

}  // namespace
}  // namespace tarnwick
