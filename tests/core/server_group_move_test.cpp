/*
 * Tests moving selected servers from one stored group to another through an AccountDocument that
 * writes into a scratch directory via a write-step hook that can be made to fail. The fixture
 * stores a one-server target group and a three-server source group, then gives the third source
 * server an extra member and saves again, leaving the source loaded. Stored reads a group back
 * through a fresh document and Bytes reads the raw group file, so checks see what reached disk
 * rather than the in-memory document. The tests cover record order and completeness after a move,
 * creating a new group, naming the current group as target, and a failed target write.
 */
#include "servers/server_group_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

class ServerGroupMoveTest : public ::testing::Test {
 protected:
  // documents_ is built from directory_ and steps_, so those two members must stay declared before
  // it.
  ServerGroupMoveTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    Store("target", {"9.9.9.9"});
    Store("source", {"1.1.1.1", "2.2.2.2", "3.3.3.3"});
    // A member the program does not know moves with its server.
    documents_.servers().SetValue(RecordFieldPath(2, "线路"), "CN2");
    EXPECT_TRUE(documents_.SaveServerGroup().saved);
  }

  void Store(std::string_view group, const std::vector<std::string_view>& addresses) {
    documents_.LoadServerGroup(group);
    for (const std::string_view address : addresses) {
      const RecordField fields[] = {{"服务器地址", address}, {"端口", "3389"}};
      AppendRecord(documents_.servers(), fields);
    }
    EXPECT_TRUE(documents_.SaveServerGroup().saved);
  }

  // A separate reader reopens the group from disk, so unsaved in-memory changes in documents_
  // cannot satisfy the checks.
  std::vector<std::string> Stored(std::string_view group, std::string_view member = "服务器地址") {
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup(group);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
      texts.push_back(reader.servers().GetText(RecordFieldPath(i, member)));
    }
    return texts;
  }

  // A missing file yields the text "missing", so before-and-after comparisons still work when a
  // group has no file.
  std::string Bytes(std::string_view group) {
    return ReadWholeFile(directory_.path() / PathFromUtf8(std::string(group) + ".分组"))
        .value_or("missing");
  }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
};

TEST_F(ServerGroupMoveTest, TheServersGoWholeToTheEndOfTheTargetAndLeaveTheSource) {
  const std::size_t selected[] = {2, 0};
  const GroupMoveResult result = MoveServersToGroup(documents_, selected, "target");
  EXPECT_EQ(result.target, SaveOutcome::kSaved);
  EXPECT_EQ(result.source, SaveOutcome::kSaved);
  EXPECT_EQ(Stored("target"), (std::vector<std::string>{"9.9.9.9", "3.3.3.3", "1.1.1.1"}));
  EXPECT_EQ(Stored("target", "线路"), (std::vector<std::string>{"", "CN2", ""}));
  EXPECT_EQ(Stored("source"), std::vector<std::string>{"2.2.2.2"});
  // The source stays the loaded group, and its in-memory list shrinks to the one server left.
  EXPECT_EQ(documents_.server_group(), "source");
  EXPECT_EQ(RecordCount(documents_.servers()), 1u);
}

TEST_F(ServerGroupMoveTest, ANewGroupIsCreatedAndTheSameGroupIsNoTarget) {
  const std::size_t first[] = {0};
  EXPECT_EQ(MoveServersToGroup(documents_, first, "new").target, SaveOutcome::kSaved);
  EXPECT_EQ(Stored("new"), std::vector<std::string>{"1.1.1.1"});
  const std::string before = Bytes("source");
  // Moving into the group the servers already sit in reports kNotChanged, and the unchanged bytes
  // show the source file is not rewritten.
  EXPECT_EQ(MoveServersToGroup(documents_, first, "source").target, SaveOutcome::kNotChanged);
  EXPECT_EQ(Bytes("source"), before);
}

TEST_F(ServerGroupMoveTest, AFailedTargetWriteLeavesBothGroupsAsTheyWere) {
  const std::string source = Bytes("source");
  const std::string target = Bytes("target");
  // Failing the replace step makes the target save fail; the source is then not saved
  // (kNotChanged), and the in-memory list keeps all three servers.
  steps_.Fail(FailingStep::kReplace);
  const std::size_t selected[] = {1};
  const GroupMoveResult result = MoveServersToGroup(documents_, selected, "target");
  EXPECT_EQ(result.target, SaveOutcome::kSaveFailed);
  EXPECT_EQ(result.source, SaveOutcome::kNotChanged);
  EXPECT_EQ(Bytes("source"), source);
  EXPECT_EQ(Bytes("target"), target);
  EXPECT_EQ(documents_.server_group(), "source");
  EXPECT_EQ(RecordCount(documents_.servers()), 3u);
}

}  // namespace
}  // namespace tarnwick
