#include "servers/group_search_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

class GroupSearchTextsTest : public ::testing::Test {
 protected:
  // Writes the group with one server of that remark, its file last written at the time
  // given, long ago or just now.
  void WriteGroup(const std::string& remark, bool long_ago, const std::string& group = "g") {
    AccountDocument documents(directory_.path(), std::string(kDefaultPassPhrase));
    const RecordField fields[] = {{server_member::kAddress, "10.0.0.1"},
                                  {server_member::kRemark, remark}};
    AppendRecord(documents.servers(), fields);
    ASSERT_TRUE(documents.SaveServerGroupAs(group).saved);
    if (long_ago) {
      std::filesystem::last_write_time(File(group), kLongAgo);
    }
  }
  std::filesystem::path File(const std::string& group = "g") const {
    return directory_.path() / PathFromUtf8(group + ".分组");
  }
  std::shared_ptr<const SearchTexts> Texts(const std::string& group = "g") {
    return kept_.Of(directory_.path(), kDefaultPassPhrase, group);
  }

  const std::filesystem::file_time_type kLongAgo =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  ScratchDirectory directory_;
  GroupSearchTexts kept_;
};

TEST_F(GroupSearchTextsTest, AFileAsItWasReadIsNotReadAgain) {
  WriteGroup("alpha", true);
  EXPECT_TRUE(Texts()->Holds(0, "alpha"));
  // Bytes of the same size under the same write time pass for the file as read.
  WriteGroup("omega", true);
  EXPECT_TRUE(Texts()->Holds(0, "alpha"));
}

TEST_F(GroupSearchTextsTest, AFileWrittenSinceOrJustBeforeItWasReadIsReadAgain) {
  WriteGroup("alpha", true);
  EXPECT_TRUE(Texts()->Holds(0, "alpha"));
  WriteGroup("omega", false);
  EXPECT_TRUE(Texts()->Holds(0, "omega"));
  // Written just before it was read: the same tick could hide a second write.
  WriteGroup("delta", false);
  EXPECT_TRUE(Texts()->Holds(0, "delta"));
  std::filesystem::remove(File());
  EXPECT_EQ(Texts()->size(), 0u);
}

// A read-ahead now, on several threads, and one in the background.
class GroupReadAheadTest : public GroupSearchTextsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void ReadAhead(const std::vector<std::string>& groups) {
    if (GetParam()) {
      kept_.ReadAheadInBackground(directory_.path(), std::string(kDefaultPassPhrase), groups);
      kept_.FinishReadingAhead();
    } else {
      kept_.ReadAhead(directory_.path(), kDefaultPassPhrase, groups);
    }
  }
};

TEST_P(GroupReadAheadTest, KeepsEveryGroupAsItWasThen) {
  const std::vector<std::string> groups = {"a", "b", "c", "d", "e"};
  for (const std::string& group : groups) {
    WriteGroup("first " + group, true, group);
  }
  ReadAhead(groups);
  // Rewritten with bytes of the same size under the same write time: only what was read
  // ahead can still hold the first remark.
  for (const std::string& group : groups) {
    WriteGroup("again " + group, true, group);
  }
  for (const std::string& group : groups) {
    EXPECT_TRUE(Texts(group)->Holds(0, "first " + group)) << group;
  }
}

// A save of a group after its read-ahead, ours or another program's, is what a search
// then finds.
TEST_P(GroupReadAheadTest, AGroupWrittenAfterItWasReadAheadIsReadAgain) {
  const std::vector<std::string> groups = {"a", "b"};
  for (const std::string& group : groups) {
    WriteGroup("first " + group, true, group);
  }
  ReadAhead(groups);
  WriteGroup("second a", false, "a");
  EXPECT_TRUE(Texts("a")->Holds(0, "second a"));
  EXPECT_TRUE(Texts("b")->Holds(0, "first b"));
}

INSTANTIATE_TEST_SUITE_P(NowOrInTheBackground, GroupReadAheadTest, ::testing::Bool());

TEST_F(GroupSearchTextsTest, TextsHeldStayAsTheyWereWhenTheGroupIsReadAgain) {
  WriteGroup("alpha", true);
  const std::shared_ptr<const SearchTexts> held = Texts();
  WriteGroup("omega", false);
  kept_.ReadAheadInBackground(directory_.path(), std::string(kDefaultPassPhrase), {"g"});
  kept_.FinishReadingAhead();
  EXPECT_TRUE(held->Holds(0, "alpha"));
  EXPECT_TRUE(Texts()->Holds(0, "omega"));
}

}  // namespace
}  // namespace tarnwick
