/*
 * Tests KnownFiles, which remembers what it last saw of each file and answers CheckFile with
 * kChanged, kSame or kUnreadable. Each CheckFile call updates what is remembered, so a change is
 * reported once and the next call gives kSame. Writes made through RecordedWriteSteps, which wraps
 * other write steps together with the same KnownFiles, count as already seen. A write that fails
 * at any step records nothing. Files are compared by their bytes, not only by size and last-write
 * time.
 */
#include "store/known_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "store/recorded_write_steps.h"

namespace tarnwick {
namespace {

using Check = KnownFiles::Check;

class KnownFilesTest : public ::testing::Test {
 protected:
  // Turns a UTF-8 name into a path in the scratch directory, so non-ASCII names reach the file
  // system intact.
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
  // Writes as another program would.
  void WriteOutside(const std::filesystem::path& file, std::string_view bytes) {
    // Goes through the system steps with no KnownFiles attached, so nothing is recorded.
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
  }

  ScratchDirectory directory_;
  KnownFiles known_;
};

TEST_F(KnownFilesTest, OtherBytesAreAChangeAndTheSameBytesWrittenAgainAreNot) {
  const auto file = File("A.分组");
  WriteOutside(file, "aaaa");
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged) << "never seen before";
  EXPECT_EQ(known_.CheckFile(file), Check::kSame);
  WriteOutside(file, "bbbb");
  // The length is the same as before, so only a comparison of the bytes can find this change.
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged) << "same size, other bytes";
  EXPECT_EQ(known_.CheckFile(file), Check::kSame);
  WriteOutside(file, "bbbb");
  // Rewriting identical bytes moves the last-write time but is still no change.
  EXPECT_EQ(known_.CheckFile(file), Check::kSame) << "written again unchanged";
  WriteOutside(file, "bbbbb");
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged) << "longer";
  std::filesystem::remove(file);
  // A file that vanishes is a change once; its absence is then what is known.
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged) << "gone";
  EXPECT_EQ(known_.CheckFile(file), Check::kSame) << "still gone";
  WriteOutside(file, "");
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged) << "back, empty";
}

// Both writes get one last-write time, as two writes in one tick of the file system's
// clock do; a time that does not lie well before the look is never trusted.
TEST_F(KnownFilesTest, TheSameSizeAndTimeDoNotHideARecentWrite) {
  const auto file = File("账号.数据");
  // An hour ahead of now, this time cannot lie before the check, so size and time alone never let
  // it answer kSame.
  const auto tick = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
  WriteOutside(file, "old!");
  std::filesystem::last_write_time(file, tick);
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged);
  WriteOutside(file, "new!");
  std::filesystem::last_write_time(file, tick);
  // The size (four bytes) and the time are the same, yet the new bytes are found.
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged);
}

TEST_F(KnownFilesTest, WritesThroughTheRecordedStepsAreKnownAndFailedOnesAreNot) {
  // Writes through these steps go to disk and are also recorded in known_.
  const RecordedWriteSteps steps(SystemFileWriteSteps(), known_);
  const auto file = File("g.分组");
  ASSERT_TRUE(WriteFileAtomically(file, "written by the program", steps));
  EXPECT_EQ(known_.CheckFile(file), Check::kSame) << "the program's own write";
  WriteOutside(file, "written outside");
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged);
  ASSERT_TRUE(WriteFileAtomically(file, "again by the program", steps));
  EXPECT_EQ(known_.CheckFile(file), Check::kSame);

  // Each case makes one write step fail; the file keeps its old bytes, and known_ must not record
  // the bytes that were never stored.
  for (const FailingStepCase& c : kEveryFailingStep) {
    const FailingWriteSteps failing(c.step);
    const RecordedWriteSteps failing_recorded(failing, known_);
    EXPECT_FALSE(WriteFileAtomically(file, "never stored", failing_recorded));
    EXPECT_EQ(known_.CheckFile(file), Check::kSame) << "the file holds what it held";
  }
  const auto other = File("h.分组");
  ASSERT_TRUE(WriteFileAtomically(other, "other", steps));
  WriteOutside(other, "changed");
  EXPECT_EQ(known_.CheckFile(other), Check::kChanged) << "each file is known apart";
}

TEST_F(KnownFilesTest, AFileThatCannotBeReadKeepsWhatIsKnown) {
  const auto file = File("A.分组");
  WriteOutside(file, "known");
  EXPECT_EQ(known_.CheckFile(file), Check::kChanged);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // there, but no file that can be read
  // A directory at the path cannot be read as a file; the check says so and leaves the earlier
  // record untouched.
  EXPECT_EQ(known_.CheckFile(file), Check::kUnreadable);
  std::filesystem::remove(file);
  WriteOutside(file, "known");
  // The same bytes back again compare equal to the record kept from before the directory.
  EXPECT_EQ(known_.CheckFile(file), Check::kSame);
}

}  // namespace
}  // namespace tarnwick
