/*
 * Tests RegisterBackups, which keeps earlier versions of a file in a backup folder before a save
 * replaces it or before it is removed. StandingClock and StandingSpace let each test set the time
 * and the free disk bytes. Save follows a register save's order: BackUpBeforeSave, atomic write,
 * Keep, then the PendingBackup's result. Versions are named by file name plus a millisecond stamp,
 * with a "-2" suffix on a collision, listed newest first, thinned by age and folder size, and
 * dropped when the disk runs short. Failures let saves through and are reported once per run by
 * BackupNotice.
 */
#include "store/register_backups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/automation_date.h"
#include "base/fixed_clock.h"
#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/account_document.h"
#include "store/backup_notice.h"
#include "store/backup_room.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/free_space.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/settings_file.h"

namespace tarnwick {
namespace {

// Automation dates count days, so one millisecond is 1 / 86,400,000 of a day.
constexpr double kMillisecond = 1.0 / (24 * 60 * 60 * 1000);

// A clock that stands where the test puts it.
class StandingClock final : public Clock {
 public:
  // Now and NowToTheMillisecond both return the set value, so every stamp follows exactly from
  // what the test sets.
  explicit StandingClock(double now) : now_(now) {}
  void Set(double now) { now_ = now; }
  double Now() const override { return now_; }
  double NowToTheMillisecond() const override { return now_; }
  bool Uses24HourTime() const override { return true; }

 private:
  double now_;
};

// A disk with as many bytes available as the test says.
class StandingSpace final : public FreeSpace {
 public:
  // available_ stays empty until a test sets it.
  void Set(std::optional<std::uintmax_t> available) { available_ = available; }
  std::optional<std::uintmax_t> AvailableBytes(const std::filesystem::path&) const override {
    return available_;
  }

 private:
  std::optional<std::uintmax_t> available_;
};

// value() requires a valid calendar time; the milliseconds are added as a fraction of a day.
double At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
  return CalendarToAutomationDate({year, month, day, hour, minute, second}).value() +
         millisecond * kMillisecond;
}

class RegisterBackupsTest : public ::testing::Test {
 protected:
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
  // The folder is always derived by BackupFolder from the scratch directory, never spelled out in
  // a test.
  std::filesystem::path Folder() const { return BackupFolder(directory_.path()); }
  // A save of the file as a register save makes it: backup, atomic write, keep.
  static BackupResult Save(const RegisterBackups& backups, const std::filesystem::path& file,
                           std::string_view bytes) {
    // The backup is taken while the old bytes are still on disk; Keep runs after the write, and
    // the result is read last.
    PendingBackup backup = backups.BackUpBeforeSave(file);
    EXPECT_TRUE(WriteFileAtomically(file, bytes));
    backup.Keep();
    return backup.result();
  }
  // The names of the versions kept of the file, newest first, each with its bytes.
  std::vector<std::string> Versions(std::string_view file_name) const {
    std::vector<std::string> versions;
    for (const BackupVersion& version : ListVersions(directory_.path(), file_name)) {
      // Each entry is "filename=bytes", so one comparison checks names, order and content
      // together.
      versions.push_back(PathToUtf8(version.path.filename()) + "=" +
                         ReadWholeFile(version.path).value_or("<unreadable>"));
    }
    return versions;
  }

  ScratchDirectory directory_;
  // The starting time 2024-03-05 14:07:09.123 gives the stamp 20240305-140709-123 used by the
  // first test.
  StandingClock clock_{At(2024, 3, 5, 14, 7, 9, 123)};
};

TEST_F(RegisterBackupsTest, KeepsTheReplacedBytesNamedByTheTimeOfTheSave) {
  const RegisterBackups backups(clock_);
  const auto file = File("g.分组");
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  // The first save keeps "first" under the plain stamp; the second, at the same standing time,
  // keeps "second" under the same stamp with "-2", and that one lists first as the newest.
  EXPECT_EQ(Save(backups, file, "second"), BackupResult::kWritten);
  EXPECT_EQ(Save(backups, file, "third"), BackupResult::kWritten) << "within the same millisecond";
  EXPECT_EQ(ReadWholeFile(file), "third");
  EXPECT_EQ(Versions("g.分组"), (std::vector<std::string>{"g.分组.20240305-140709-123-2=second",
                                                          "g.分组.20240305-140709-123=first"}));
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "g.分组");
  // The time parsed back from the name matches the clock within half a millisecond, and size 6 is
  // the length of "second".
  EXPECT_NEAR(versions[0].name.time, clock_.Now(), kMillisecond / 2);
  EXPECT_EQ(versions[0].size, 6u);
  EXPECT_FALSE(backups.has_failed());
}

TEST_F(RegisterBackupsTest, StampsRoundToTheMillisecondAcrossMidnight) {
  const struct {
    double now;
    const char* stamp;
  } cases[] = {
      {At(2024, 3, 5, 0, 0, 0), "20240305-000000-000"},
      {At(2024, 12, 31, 23, 59, 59, 999), "20241231-235959-999"},
      {At(2025, 1, 1, 0, 0, 0) - kMillisecond / 4, "20250101-000000-000"},
  };
  // The last case is a quarter millisecond before New Year's midnight and must round up across
  // day, month and year; parsing each stamp and stamping its time again must give the same text.
  for (const auto& c : cases) {
    EXPECT_EQ(BackupStamp(c.now), c.stamp);
    const std::optional<BackupName> name = ParseBackupName(std::string("a.ini.") + c.stamp);
    ASSERT_TRUE(name) << c.stamp;
    EXPECT_EQ(BackupStamp(name->time), c.stamp);
  }
}

TEST_F(RegisterBackupsTest, NothingIsKeptOfAMissingOrEmptyFileNorBeforeASaveOfAReadOnlyOne) {
  namespace fs = std::filesystem;
  const RegisterBackups backups(clock_);
  ASSERT_TRUE(WriteFileAtomically(File("empty.分组"), ""));
  ASSERT_TRUE(WriteFileAtomically(File("config.ini"), "[a]\r\nb=c\r\n"));
  fs::permissions(File("config.ini"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  for (const char* name : {"missing.分组", "empty.分组", "config.ini"}) {
    EXPECT_EQ(backups.BackUpBeforeSave(File(name)).result(), BackupResult::kNothingToKeep) << name;
  }
  EXPECT_FALSE(fs::exists(Folder()));
  // Unlike a save, removing the read-only file does keep a version of it.
  EXPECT_EQ(backups.BackUpBeforeRemove(File("config.ini")), BackupResult::kWritten)
      << "a read-only file is kept before it is removed";
  EXPECT_EQ(ListVersions(directory_.path(), "config.ini").size(), 1u);
  fs::permissions(File("config.ini"), fs::perms::owner_write, fs::perm_options::add);
}

// Three saves a day for 40 days: the newest 30 versions stay, and beyond them the last
// version of each of the 30 days up to today.
TEST_F(RegisterBackupsTest, KeepsTheNewestThirtyAndOneVersionADayForThirtyDays) {
  const RegisterBackups backups(clock_);
  const auto file = File("账号.数据");
  ASSERT_TRUE(WriteFileAtomically(file, "start"));
  const double first_day = At(2024, 1, 1, 0, 0, 0);
  const double hours[] = {8.0 / 24, 12.0 / 24, 20.0 / 24};
  std::vector<std::string> expected;
  for (int day = 0; day < 40; ++day) {
    for (std::size_t slot = 0; slot < std::size(hours); ++slot) {
      // The saves fall at 08:00, 12:00 and 20:00 on each of days 0 to 39.
      clock_.Set(first_day + day + hours[slot]);
      const std::string stamp = BackupStamp(clock_.Now());
      ASSERT_EQ(Save(backups, file, stamp), BackupResult::kWritten) << stamp;
      const bool last_of_day = slot + 1 == std::size(hours);
      // Days 30 to 39 keep all three saves, the newest 30; days 10 to 29 keep only their 20:00
      // save. Insertion at the front matches the newest-first listing.
      if (day >= 30 || (day >= 10 && last_of_day)) {
        expected.insert(expected.begin(), "账号.数据." + stamp);
      }
    }
  }
  std::vector<std::string> kept;
  for (const BackupVersion& version : ListVersions(directory_.path(), "账号.数据")) {
    kept.push_back(PathToUtf8(version.path.filename()));
  }
  // 30 newest plus 20 daily versions gives 50.
  EXPECT_EQ(kept.size(), 50u);
  EXPECT_EQ(kept, expected);
}

// Two files of 20 bytes saved in turns, a2 b2 a3 b3 a4, keep versions of a1 b1 a2 b2 a3 in
// that order: over the cap the oldest go first across both files, but the newest version
// of each file stays.
TEST_F(RegisterBackupsTest, TheFolderCapRemovesTheOldestVersionsButNeverTheNewestOfAFile) {
  // Each file is 20 bytes: 18 filler characters plus a two-character tag. Five versions hold 100
  // bytes. A cap of 100 keeps all five. A cap of 60 drops the oldest two, a1 and b1. A cap of 10
  // can only drop down to a3 and b2, the newest of each file.
  const struct {
    std::uintmax_t cap;
    std::vector<std::string> kept;
  } cases[] = {
      {100, {"a1", "a2", "a3", "b1", "b2"}},
      {60, {"a2", "a3", "b2"}},
      {10, {"a3", "b2"}},
  };
  const auto a = File("a.分组");
  const auto b = File("b.分组");
  for (const auto& c : cases) {
    // Each case starts with an empty folder; the clock keeps advancing across cases.
    std::filesystem::remove_all(Folder());
    const RegisterBackups backups(clock_, BackupLimits{.folder_bytes = c.cap});
    ASSERT_TRUE(WriteFileAtomically(a, std::string(18, 'a') + "a1"));
    ASSERT_TRUE(WriteFileAtomically(b, std::string(18, 'b') + "b1"));
    for (const std::string next : {"a2", "b2", "a3", "b3", "a4"}) {
      // An hour between saves gives each version its own stamp and a fixed order in time.
      clock_.Set(clock_.Now() + 1.0 / 24);
      ASSERT_EQ(Save(backups, next[0] == 'a' ? a : b, std::string(18, next[0]) + next),
                BackupResult::kWritten);
    }
    std::vector<std::string> kept;
    for (const BackupVersion& version : ListBackupFolder(Folder())) {
      // substr(18) strips the filler, leaving the tag; sorting makes the comparison independent of
      // listing order.
      kept.push_back(ReadWholeFile(version.path).value().substr(18));
    }
    std::ranges::sort(kept);
    EXPECT_EQ(kept, c.kept) << "cap " << c.cap;
  }
}

TEST_F(RegisterBackupsTest, ABackupFolderThatCannotBeCreatedLetsTheSavesThroughAndIsToldOnce) {
  // A plain file at the folder's path makes the backup folder impossible to create.
  ASSERT_TRUE(WriteFileAtomically(Folder(), "a file in the folder's place"));
  const RegisterBackups backups(clock_);
  BackupNotice notice;
  AccountDocument documents(directory_.path(), std::string(kDefaultPassPhrase),
                            SystemFileWriteSteps(), backups);
  const SettingsFile settings(File("config.ini"), backups);
  const RecordField server[] = {{"服务器地址", "1.2.3.4"}};

  ASSERT_TRUE(AppendRecord(documents.servers(), server));
  // A save of a new group file or a new settings file has nothing to keep, so it needs no folder
  // and nothing is reported.
  ASSERT_TRUE(documents.SaveServerGroupAs("g").saved) << "a new file: nothing to keep";
  ASSERT_TRUE(settings.WriteSetting("a", "b", "1"));
  EXPECT_EQ(notice.AfterSave(backups), "");

  ASSERT_TRUE(AppendRecord(documents.servers(), server));
  // This save has an old file to keep; the backup fails, yet the save still succeeds and
  // has_failed becomes true.
  EXPECT_TRUE(documents.SaveServerGroup().saved);
  EXPECT_TRUE(backups.has_failed());
  EXPECT_EQ(notice.AfterSave(backups), "无法写入备份文件夹“备份”，本次保存未留备份");
  EXPECT_TRUE(settings.WriteSetting("a", "b", "2"));
  // The next failed backup is not reported again in the same run.
  EXPECT_EQ(notice.AfterSave(backups), "") << "told once per run";
  EXPECT_EQ(settings.ReadSetting("a", "b"), "2");
  // Reloading shows both appended records were written, and a removal's backup fails as well.
  documents.LoadServerGroup("g");
  EXPECT_EQ(RecordCount(documents.servers()), 2u);
  EXPECT_EQ(backups.BackUpBeforeRemove(File("g.分组")), BackupResult::kFailed);
}

// The saves of both registers and of the settings keep the file they replace, whole; a
// save that fails keeps nothing; a group's file is kept before it is removed.
TEST_F(RegisterBackupsTest, EveryRegisterSaveKeepsTheFileItReplaces) {
  const RegisterBackups backups(clock_);
  const std::string pass_phrase(kDefaultPassPhrase);
  AccountDocument documents(directory_.path(), pass_phrase, SystemFileWriteSteps(), backups);
  const SettingsFile settings(File("config.ini"), backups);
  const RecordField server[] = {{"服务器地址", "1.2.3.4"}};
  const RecordField account[] = {{"账号", "张三"}};
  std::vector<std::string> first_saves;
  // Each file is saved twice, and first_saves records the first save's bytes in the order group,
  // account file, settings. The second save must keep exactly those bytes as the file's only
  // version.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(AppendRecord(documents.servers(), server));
    ASSERT_TRUE(AppendRecord(documents.accounts(), account));
    ASSERT_TRUE(documents.SaveServerGroupAs("g").saved);
    ASSERT_TRUE(documents.SaveAccountDocument());
    ASSERT_TRUE(settings.WriteSetting("a", "b", std::to_string(save)));
    if (save == 0) {
      for (const char* name : {"g.分组", "账号.数据", "config.ini"}) {
        first_saves.push_back(ReadWholeFile(File(name)).value());
      }
    }
  }
  const auto kept = [&](std::string_view name) {
    const std::vector<BackupVersion> versions = ListVersions(directory_.path(), name);
    return versions.size() == 1 ? ReadWholeFile(versions[0].path).value_or("") : "<not one>";
  };
  EXPECT_TRUE(kept("g.分组") == first_saves[0]);
  EXPECT_TRUE(kept("账号.数据") == first_saves[1]);
  EXPECT_EQ(kept("config.ini"), first_saves[2]);

  // The write fails at its replace step, so SaveAccountDocument returns false and the account
  // file's single version is unchanged.
  const FailingWriteSteps failing(FailingStep::kReplace);
  AccountDocument refused(directory_.path(), pass_phrase, failing, backups);
  refused.LoadAccountDocument();
  EXPECT_FALSE(refused.SaveAccountDocument());
  EXPECT_TRUE(kept("账号.数据") == first_saves[1]) << "the failed save kept nothing";

  const std::string group_bytes = ReadWholeFile(File("g.分组")).value();
  // A millisecond later, the removal's version is the newer one, versions[0], and holds the group
  // file's current bytes.
  clock_.Set(clock_.Now() + kMillisecond);
  EXPECT_EQ(backups.BackUpBeforeRemove(File("g.分组")), BackupResult::kWritten);
  std::filesystem::remove(File("g.分组"));
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "g.分组");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_TRUE(ReadWholeFile(versions[0].path) == group_bytes);
  EXPECT_FALSE(backups.has_failed());
}

TEST_F(RegisterBackupsTest, TheVersionsOfTheRunningClockAreNamedToTheMillisecond) {
  // The default constructor uses the running clock; among twenty quick saves, at least one stamp
  // should have non-zero milliseconds.
  const RegisterBackups backups;
  const auto file = File("g.分组");
  ASSERT_TRUE(WriteFileAtomically(file, "0"));
  for (int save = 1; save <= 20; ++save) {
    ASSERT_EQ(Save(backups, file, std::to_string(save)), BackupResult::kWritten);
  }
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "g.分组");
  ASSERT_EQ(versions.size(), 20u);
  EXPECT_TRUE(std::ranges::any_of(versions, [](const BackupVersion& version) {
    return !version.name.stamp.ends_with("-000");
  })) << "twenty saves in a row, each on a whole second?";
}

// Six saves of a 20,000-byte file keep six versions; then the disk runs short.
TEST_F(RegisterBackupsTest, ADiskShortOfRoomLetsOldVersionsGoAndThenSavesWithoutOne) {
  StandingSpace space;
  const BackupLimits limits{.newest_kept_when_short = 3, .spare_bytes = 1 << 20};
  const RegisterBackups backups(clock_, limits, SystemFileWriteSteps(), space);
  BackupNotice notice;
  const auto file = File("g.分组");
  // Each save writes 20,000 copies of its own letter, so kept() reads the versions as one letter
  // each, newest first.
  const auto content = [](int save) { return std::string(20'000, static_cast<char>('a' + save)); };
  ASSERT_TRUE(WriteFileAtomically(file, content(0)));
  for (int save = 1; save <= 6; ++save) {
    clock_.Set(clock_.Now() + 1.0 / 24);
    ASSERT_EQ(Save(backups, file, content(save)), BackupResult::kWritten);
  }
  const auto kept = [&] {
    std::string letters;
    for (const BackupVersion& version : ListVersions(directory_.path(), "g.分组")) {
      letters += ReadWholeFile(version.path).value_or("?").substr(0, 1);
    }
    return letters;
  };
  // Six saves kept the bytes of saves 5 down to 0.
  ASSERT_EQ(kept(), "fedcba");
  const RoomNeed need{20'000, 20'000};
  const std::uintmax_t with_version = RoomForSave(need, limits, true);
  const std::uintmax_t alone = RoomForSave(need, limits, false);

  // Short by a little: the oldest version makes room, and the save keeps its own.
  space.Set(with_version - 1);
  clock_.Set(clock_.Now() + 1.0 / 24);
  EXPECT_EQ(Save(backups, file, content(7)), BackupResult::kWritten);
  EXPECT_EQ(kept(), "gfedcb");
  EXPECT_EQ(notice.AfterSave(backups), "");

  // Short by more than the versions beyond the newest three hold: the save goes without
  // a version, and they stay.
  space.Set(alone);
  clock_.Set(clock_.Now() + 1.0 / 24);
  EXPECT_EQ(Save(backups, file, content(8)), BackupResult::kNoRoom);
  EXPECT_EQ(ReadWholeFile(file), content(8));
  EXPECT_EQ(kept(), "gfedcb");
  EXPECT_TRUE(backups.ran_short_of_room());
  EXPECT_FALSE(backups.has_failed());
  EXPECT_EQ(notice.AfterSave(backups), "磁盘空间不足，本次保存未留备份");
  EXPECT_EQ(notice.AfterSave(backups), "") << "told once per run";

  // Short even of room for the save alone: versions go until it fits, the newest never.
  space.Set(alone - 5 * 4096 - 1);
  clock_.Set(clock_.Now() + 1.0 / 24);
  EXPECT_EQ(Save(backups, file, content(9)), BackupResult::kNoRoom);
  EXPECT_EQ(kept(), "gfed");
  // With no space at all, removing versions cannot help, so none are removed and the save is still
  // written.
  space.Set(0);
  EXPECT_EQ(Save(backups, file, content(10)), BackupResult::kNoRoom);
  EXPECT_EQ(kept(), "gfed") << "nothing can make the room: nothing goes, the save is tried";
  EXPECT_EQ(ReadWholeFile(file), content(10));

  // A removal's hard link takes no room: the group's file is kept however full the disk.
  EXPECT_EQ(backups.BackUpBeforeRemove(file), BackupResult::kWritten);
}

// A register save on a disk without room for a version: written, and not undoable.
TEST_F(RegisterBackupsTest, ARegisterSaveIsNeverRefusedForWantOfRoomForItsVersion) {
  StandingSpace space;
  const RegisterBackups backups(clock_, BackupLimits{}, SystemFileWriteSteps(), space);
  AccountDocument documents(directory_.path(), std::string(kDefaultPassPhrase),
                            SystemFileWriteSteps(), backups);
  const RecordField server[] = {{"服务器地址", "1.2.3.4"}};
  ASSERT_TRUE(AppendRecord(documents.servers(), server));
  // The first save creates the group file, so there is nothing to keep even before space is set.
  ASSERT_TRUE(documents.SaveServerGroupAs("g").saved);
  space.Set(0);
  ASSERT_TRUE(AppendRecord(documents.servers(), server));
  // With zero space the save still succeeds; it only sets ran_short_of_room and leaves no version.
  EXPECT_TRUE(documents.SaveServerGroup().saved);
  EXPECT_TRUE(backups.ran_short_of_room());
  EXPECT_TRUE(ListVersions(directory_.path(), "g.分组").empty());
  documents.LoadServerGroup("g");
  EXPECT_EQ(RecordCount(documents.servers()), 2u);
}

TEST_F(RegisterBackupsTest, VersionListsLeaveOutNamesThatAreNoVersionOfTheFile) {
  EXPECT_TRUE(ListVersions(directory_.path(), "g.分组").empty()) << "no folder";
  std::filesystem::create_directory(Folder());
  // The contents equal the names, so each listed version identifies itself. The expected list
  // leaves out: an impossible date or hour; two- or four-digit milliseconds; suffixes -1, -02 or a
  // bare "-"; underscores; a temporary-file suffix; another file's names; the bare file name; and
  // the directory created below.
  for (const char* name :
       {"g.分组.20240305-140709-123", "g.分组.20240305-140709-123-2", "g.分组.20240306-000000-000",
        "g.分组.20240230-000000-000", "g.分组.20240305-246709-123", "g.分组.20240305-140709-12",
        "g.分组.20240305-140709-1234", "g.分组.20240305-140709-123-1",
        "g.分组.20240305-140709-123-02", "g.分组.20240305-140709-123-",
        "g.分组.20240305_140709_123", "g.分组.20240305-140709-123.tmp-0123456789ABCDEF",
        "h.分组.20240305-140709-123", "xg.分组.20240305-140709-123", "g.分组", "readme.txt"}) {
    ASSERT_TRUE(WriteFileAtomically(Folder() / PathFromUtf8(name), name));
  }
  std::filesystem::create_directory(Folder() / PathFromUtf8("g.分组.20240307-000000-000"));
  EXPECT_EQ(Versions("g.分组"),
            (std::vector<std::string>{"g.分组.20240306-000000-000=g.分组.20240306-000000-000",
                                      "g.分组.20240305-140709-123-2=g.分组.20240305-140709-123-2",
                                      "g.分组.20240305-140709-123=g.分组.20240305-140709-123"}));
}

}  // namespace
}  // namespace tarnwick
