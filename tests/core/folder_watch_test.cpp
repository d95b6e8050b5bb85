/*
 * Tests FolderWatch, which reports changed entry names in a directory to a listener on its own
 * thread. Start must be given a directory that exists, and a watch refuses a second Start while it
 * is running. Once Stop returns, the listener is not called again, and a stopped watch can be
 * started anew. The fixture gathers reports under a mutex, and the tests poll for them with
 * Eventually.
 */
#include "base/folder_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "fixtures/eventually.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

using testing::Eventually;

// Names are gathered into a set, so repeated reports of one entry count once.
class FolderWatchTest : public ::testing::Test {
 protected:
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
  // Gathers what the watch reports, on its thread.
  FolderWatch::Listener Collect() {
    // The mutex is needed because this runs on the watch's thread while the test reads from its
    // own.
    return [this](const FolderChanges& changes) {
      std::lock_guard lock(mutex_);
      names_.insert(changes.names.begin(), changes.names.end());
      // lost is sticky: once any report says changes were lost, Lost stays true.
      lost_ = lost_ || changes.lost;
    };
  }
  // True only if every given name has been reported at least once; extra reports don't matter.
  bool ReportedAll(std::initializer_list<std::string_view> names) {
    std::lock_guard lock(mutex_);
    for (const std::string_view name : names) {
      if (!names_.contains(std::string(name))) {
        return false;
      }
    }
    return true;
  }
  bool Lost() {
    std::lock_guard lock(mutex_);
    return lost_;
  }

  ScratchDirectory directory_;
  std::mutex mutex_;
  std::set<std::string> names_;
  bool lost_ = false;
};

// The files are made before Start, so each report comes from a change made after it.
TEST_F(FolderWatchTest, ReportsEntriesCreatedWrittenReplacedAndRemoved) {
  ASSERT_TRUE(WriteFileAtomically(File("removed.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomically(File("账号.数据"), "old"));
  std::ofstream(File("appended.txt"), std::ios::binary) << "a";
  FolderWatch watch;
  ASSERT_TRUE(watch.Start(directory_.path(), Collect()));
  EXPECT_TRUE(watch.running());

  // The write goes through a temporary file and a replace, yet the target's own name must still be
  // reported.
  ASSERT_TRUE(WriteFileAtomically(File("账号.数据"), "new"));  // through a temporary file
  ASSERT_TRUE(WriteFileAtomically(File("新 分组.分组"), ""));
  std::ofstream(File("appended.txt"), std::ios::binary | std::ios::app) << "more";
  std::filesystem::remove(File("removed.txt"));
  EXPECT_TRUE(Eventually([&] {
    return ReportedAll({"账号.数据", "新 分组.分组", "appended.txt", "removed.txt"});
  }));
  // So few changes must never overflow the watch.
  EXPECT_FALSE(Lost());
  watch.Stop();
  EXPECT_FALSE(watch.running());
}

// After Stop returns, calls_after_stop must stay 0 even though files change afterwards.
TEST_F(FolderWatchTest, NoListenerCallFollowsStopAndAStoppedWatchStartsAgain) {
  std::atomic<bool> stopped{false};
  std::atomic<int> calls_after_stop{0};
  FolderWatch first;
  ASSERT_TRUE(first.Start(directory_.path(), [&](const FolderChanges&) {
    if (stopped) {
      ++calls_after_stop;
    }
  }));
  // stopped is set only after Stop returns, so any call already under way during Stop is not
  // counted.
  first.Stop();
  stopped = true;
  first.Stop();  // once more: nothing to do

  // A second watch shows when the system has reported the write.
  FolderWatch second;
  ASSERT_TRUE(second.Start(directory_.path(), Collect()));
  ASSERT_TRUE(WriteFileAtomically(File("after.txt"), "x"));
  EXPECT_TRUE(Eventually([&] { return ReportedAll({"after.txt"}); }));
  EXPECT_EQ(calls_after_stop, 0);
  second.Stop();

  // The second watch was stopped above and is started again on the same folder.
  ASSERT_TRUE(second.Start(directory_.path(), Collect()));
  ASSERT_TRUE(WriteFileAtomically(File("again.txt"), "x"));
  EXPECT_TRUE(Eventually([&] { return ReportedAll({"again.txt"}); }));
}

// Start fails on a path that is missing and on a path that is a file, and the watch stays not
// running. After that the same object can still start on a real directory.
TEST_F(FolderWatchTest, AFolderThatCannotBeWatchedIsRefused) {
  FolderWatch watch;
  EXPECT_FALSE(watch.Start(File("missing"), Collect()));
  EXPECT_FALSE(watch.running());
  ASSERT_TRUE(WriteFileAtomically(File("a file"), "x"));
  EXPECT_FALSE(watch.Start(File("a file"), Collect()));
  ASSERT_TRUE(watch.Start(directory_.path(), Collect()));
  // The refused second Start leaves the first watch running.
  EXPECT_FALSE(watch.Start(directory_.path(), Collect())) << "one watch at a time";
  EXPECT_TRUE(watch.running());
}

}  // namespace
}  // namespace tarnwick
