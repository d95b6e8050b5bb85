/*
 * Checks how much room a save needs and which old backup versions PlanRoom removes to find it.
 * RoomForSave rounds bytes up to 4096-byte blocks and adds a fixed cost for the file, plus the
 * version's blocks and spare_bytes when a version is kept. PlanRoom first tries to keep the
 * version by removing versions beyond the newest few of each file. If that fails, it gives the
 * version up and frees room for the save alone, and it removes nothing if neither can be met.
 */
#include "store/backup_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/backup_name.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

constexpr std::uintmax_t kBlock = 4096;
constexpr std::uintmax_t kVersionBytes = 10 * kBlock;

// A version of file kept at the day given, of kVersionBytes bytes.
BackupVersion Kept(const std::string& file, double day, std::uintmax_t links = 1) {
  // The label carries the day times ten, so day 2.5 becomes "b.分组@25"; the stamp is day 45000 +
  // day, and links above one mean the bytes have another name.
  const std::string label = file + "@" + std::to_string(static_cast<int>(day * 10));
  return {ParseBackupName(file + "." + BackupStamp(45'000 + day)).value(), PathFromUtf8(label),
          kVersionBytes, links};
}

std::vector<std::string> Labels(const std::vector<BackupVersion>& versions) {
  std::vector<std::string> labels;
  for (const BackupVersion& version : versions) {
    labels.push_back(PathToUtf8(version.path));
  }
  return labels;
}

TEST(BackupRoomTest, ASaveNeedsRoomForItsBlocksAndAVersionForItsOwnAndTheSpareRoom) {
  const BackupLimits limits{.spare_bytes = 100 * kBlock};
  const std::uintmax_t one_block = RoomForSave({1, 0}, limits, false);
  EXPECT_EQ(RoomForSave({kBlock, 0}, limits, false), one_block) << "a file takes whole blocks";
  EXPECT_EQ(RoomForSave({kBlock + 1, 0}, limits, false), one_block + kBlock);
  EXPECT_GT(one_block, kBlock) << "and its directory entry some room";
  // A version of kBlock + 1 bytes takes two blocks, added to one_block for the save and the 100
  // blocks of spare room.
  EXPECT_EQ(RoomForSave({kBlock, kBlock + 1}, limits, true), one_block + 2 * kBlock + 100 * kBlock);
  EXPECT_EQ(RoomForSave({0, kBlock}, limits, true),
            RoomForSave({0, 0}, limits, false) + kBlock + 100 * kBlock)
      << "a removal writes nothing of its own";
}

// Versions a1 ... a5 of a.分组 (days 1 to 5) and b1, b2 of b.分组 (days 2.5 and 6), each
// of ten blocks; a save of forty blocks that keeps a version of ten blocks.
TEST(BackupRoomTest, OldVersionsMakeRoomFirstForTheVersionThenForTheSaveAlone) {
  const BackupLimits limits{.newest_kept_when_short = 3, .spare_bytes = 100 * kBlock};
  const RoomNeed need{40 * kBlock, kVersionBytes};
  // with and alone are exactly enough room with and without the kept version; each case falls
  // short of one of them by a chosen number of versions.
  const std::uintmax_t with = RoomForSave(need, limits, true);
  const std::uintmax_t alone = RoomForSave(need, limits, false);
  // With the newest three kept, only a1 and a2 lie beyond them and b has just two versions, so
  // keeping the version can free at most two versions' worth.
  const std::vector<BackupVersion> versions = {
      Kept("a.分组", 1), Kept("a.分组", 2),   Kept("a.分组", 3), Kept("a.分组", 4),
      Kept("a.分组", 5), Kept("b.分组", 2.5), Kept("b.分组", 6)};
  const struct {
    const char* what;
    std::optional<std::uintmax_t> available;
    std::vector<std::string> removed;
    bool keep_version;
  } cases[] = {
      {"room enough", with, {}, true},
      {"the system cannot tell", std::nullopt, {}, true},
      {"one version short: the oldest beyond the newest three", with - 1, {"a.分组@10"}, true},
      {"two versions short", with - kVersionBytes - 1, {"a.分组@10", "a.分组@20"}, true},
      {"more than those beyond the newest three give: no version, room for the save",
       with - 2 * kVersionBytes - 1,
       {},
       false},
      {"short for the save alone: the oldest beyond the newest three",
       alone - 1,
       {"a.分组@10"},
       false},
      {"then the older of the newest three, oldest first, across the files",
       alone - 3 * kVersionBytes,
       {"a.分组@10", "a.分组@20", "b.分组@25"},
       false},
      {"all but the newest of each file",
       alone - 5 * kVersionBytes,
       {"a.分组@10", "a.分组@20", "b.分组@25", "a.分组@30", "a.分组@40"},
       false},
      {"nothing makes room enough: nothing goes", alone - 5 * kVersionBytes - 1, {}, false},
  };
  // At alone - 3 versions, b@25 goes before a@30 because the older of the newest three are taken
  // oldest first across both files, and the newest of each file always stays.
  for (const auto& c : cases) {
    const RoomPlan plan = PlanRoom(c.available, need, versions, limits);
    EXPECT_EQ(Labels(plan.to_remove), c.removed) << c.what;
    EXPECT_EQ(plan.keep_version, c.keep_version) << c.what;
  }
}

TEST(BackupRoomTest, AVersionWhoseBytesHaveAnotherNameFreesNoRoomAndStays) {
  const BackupLimits limits{.newest_kept_when_short = 1, .spare_bytes = 0};
  const RoomNeed need{kVersionBytes, kVersionBytes};
  const std::vector<BackupVersion> versions = {Kept("g.分组", 1), Kept("g.分组", 2, 2),
                                               Kept("g.分组", 3)};
  // With the newest one kept, g1 and g2 lie beyond g3, but g2 has two links and frees nothing, so
  // one version short is met by g1 alone.
  const RoomPlan plan = PlanRoom(RoomForSave(need, limits, true) - 1, need, versions, limits);
  EXPECT_EQ(Labels(plan.to_remove), std::vector<std::string>{"g.分组@10"});
  EXPECT_TRUE(plan.keep_version);
  // Two versions short cannot be met, so the version is dropped; with spare_bytes at zero this is
  // one byte short of the save alone, which g1 covers.
  const RoomPlan short_of_two =
      PlanRoom(RoomForSave(need, limits, true) - kVersionBytes - 1, need, versions, limits);
  EXPECT_EQ(Labels(short_of_two.to_remove), std::vector<std::string>{"g.分组@10"})
      << "the linked one frees nothing: no room for the version, the older one makes room for "
         "the save";
  EXPECT_FALSE(short_of_two.keep_version);
}

}  // namespace
}  // namespace tarnwick
