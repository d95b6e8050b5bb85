/*
 * Tests the server list commands: the refusal message for a command on the selection, which keys
 * move the selection, and moving and deleting records of a group that is saved at once.
 * ServerChangeTest saves a group g of three servers through FailingWriteSteps, so a test can make
 * the final replace step fail. It reads the file back with a second AccountDocument to see what
 * was actually stored.
 */
#include "servers/server_commands.h"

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

TEST(ServerCommandsTest, ACommandOnTheSelectionNeedsRowsAndASelectedRow) {
  struct Case {
    std::size_t rows;
    std::optional<std::size_t> selected;
    std::optional<std::string_view> message;
  };
  // A selection equal to the row count lies past the end and counts as no selection. With zero
  // rows, the empty-list message wins even when a row index is given.
  const std::vector<Case> cases = {
      {0, std::nullopt, "服务器列表是空的!"},
      {0, 0, "服务器列表是空的!"},
      {3, std::nullopt, "请选择要删除的服务器！"},
      {3, 3, "请选择要删除的服务器！"},
      {3, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionRefusal(c.rows, c.selected, kSelectServerToDeleteMessage), c.message)
        << c.rows << " rows";
  }
}

TEST(ServerCommandsTest, OnlyUpAndDownWithoutModifiersMoveAndOnlyToAnExistingNeighbour) {
  struct Case {
    int key;
    int modifiers;
    std::optional<std::size_t> selected;
    std::optional<std::size_t> target;
  };
  // With 3 rows, up from row 1 reaches row 0 and down reaches row 2. There is no target past
  // either end, without a selection, with any modifier, or for any other key.
  const std::vector<Case> cases = {
      {kKeyUp, 0, 1, 0},
      {kKeyDown, 0, 1, 2},
      {kKeyUp, 0, 0, std::nullopt},
      {kKeyDown, 0, 2, std::nullopt},
      {kKeyDown, 0, std::nullopt, std::nullopt},
      {kKeyDown, kModifierShift, 1, std::nullopt},
      {kKeyUp, kModifierCtrl, 1, std::nullopt},
      {kKeyUp, kModifierAlt, 1, std::nullopt},
      {kKeyF, 0, 1, std::nullopt},
      {37, 0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveTarget(c.key, c.modifiers, c.selected, 3), c.target)
        << c.key << " with " << c.modifiers;
  }
  // With a single row, down from row 0 has no row to reach.
  EXPECT_EQ(MoveTarget(kKeyDown, 0, 0, 1), std::nullopt);
}

class ServerChangeTest : public ::testing::Test {
 protected:
  // steps_ is declared before documents_, so it already exists when it is passed to the document's
  // constructor.
  ServerChangeTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    for (const std::string_view address : {"1.1.1.1", "2.2.2.2", "3.3.3.3"}) {
      const RecordField fields[] = {{"服务器地址", address}, {"端口", "3389"}};
      AppendRecord(documents_.servers(), fields);
    }
    // A member the program does not know travels with its record.
    documents_.servers().SetValue(RecordFieldPath(1, "线路"), "CN2");
    EXPECT_TRUE(documents_.SaveServerGroupAs("g").saved);
  }

  std::string Bytes() {
    // Returns the text missing when the group file cannot be read, so an absent file still
    // compares as a string.
    return ReadWholeFile(directory_.path() / PathFromUtf8("g.分组")).value_or("missing");
  }
  std::vector<std::string> StoredAddresses() {
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup("g");
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
      addresses.push_back(reader.servers().GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }
  // Makes the replace step fail for writes that go through steps_.
  void BlockWrites() { steps_.Fail(FailingStep::kReplace); }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
};

TEST_F(ServerChangeTest, MoveExchangesWholeRecordsAndWritesTheNewOrder) {
  EXPECT_EQ(MoveServer(documents_, 1, 0).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"2.2.2.2", "1.1.1.1", "3.3.3.3"}));
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadServerGroup("g");
  // The record that moved from index 1 to index 0 carries its 线路 member with it.
  EXPECT_EQ(reader.servers().GetText(RecordFieldPath(0, "线路")), "CN2");

  const std::string before = Bytes();
  // Index 3 is past the last of three rows, so nothing changes and the file keeps its bytes.
  EXPECT_EQ(MoveServer(documents_, 2, 3).outcome, SaveOutcome::kNotChanged);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ServerChangeTest, DeleteKeepsTheOthersInOrderDownToAnEmptyGroup) {
  EXPECT_EQ(DeleteServer(documents_, 1).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"1.1.1.1", "3.3.3.3"}));
  EXPECT_EQ(DeleteServer(documents_, 5).outcome, SaveOutcome::kNotChanged);
  EXPECT_EQ(DeleteServer(documents_, 0).outcome, SaveOutcome::kSaved);
  // Deleting the last remaining record still writes the file, which leaves an empty group.
  EXPECT_EQ(DeleteServer(documents_, 0).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{});
}

TEST_F(ServerChangeTest, SeveralDeletedInOneWriteWhateverTheOrderTheyWereSelectedIn) {
  // The rows are selected out of order, and both are removed, which leaves only 2.2.2.2.
  const std::size_t selected[] = {2, 0};
  EXPECT_EQ(DeleteServers(documents_, selected).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{"2.2.2.2"});
  // Only one record remains, so index 4 does not exist and the whole request changes nothing, even
  // though index 0 exists.
  const std::size_t gone[] = {0, 4};
  const std::string before = Bytes();
  EXPECT_EQ(DeleteServers(documents_, gone).outcome, SaveOutcome::kNotChanged);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ServerChangeTest, TwoEqualServersChangedOutsideToOneAreNotDeletedTwice) {
  // Two equal servers are selected; another program then removes one of them.
  const RecordField fields[] = {{"服务器地址", "3.3.3.3"}, {"端口", "3389"}};
  ASSERT_TRUE(AppendRecord(documents_.servers(), fields));
  ASSERT_TRUE(documents_.SaveServerGroup().saved);
  AccountDocument other(directory_.path(), std::string(kDefaultPassPhrase));
  other.LoadServerGroup("g");
  ASSERT_TRUE(DeleteRecord(other.servers(), 3));
  ASSERT_TRUE(other.SaveServerGroup().saved);
  const std::string before = Bytes();

  const std::size_t both[] = {2, 3};
  EXPECT_EQ(DeleteServers(documents_, both).outcome, SaveOutcome::kConflict);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ServerChangeTest, AFailedWriteLeavesTheFileAndTheDocumentAsTheyWere) {
  const std::string file_before = Bytes();
  const std::string document_before = documents_.servers().ToText();
  BlockWrites();
  EXPECT_EQ(MoveServer(documents_, 0, 1).outcome, SaveOutcome::kSaveFailed);
  EXPECT_EQ(DeleteServer(documents_, 0).outcome, SaveOutcome::kSaveFailed);
  const std::size_t two[] = {0, 2};
  EXPECT_EQ(DeleteServers(documents_, two).outcome, SaveOutcome::kSaveFailed);
  EXPECT_EQ(Bytes(), file_before);
  // The document in memory keeps its records too, so a failed write does not leave it ahead of the
  // file.
  EXPECT_EQ(documents_.servers().ToText(), document_before);
}

}  // namespace
}  // namespace tarnwick
