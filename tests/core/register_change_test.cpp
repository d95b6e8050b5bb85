// Two copies of the program (or a program and a sync tool) on one folder: what one saves
// is never lost by the other's next save.
#include "store/register_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/account_form.h"
#include "base/fixed_clock.h"
#include "fixtures/scratch_directory.h"
#include "servers/server_commands.h"
#include "store/group_file_name.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

ServerRecordTexts Server(std::string address) {
  return {std::move(address), "3389", "u", "", "", "", "", ""};
}

class RegisterChangeTest : public ::testing::Test {
 protected:
  RegisterChangeTest() {
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) {
      const RecordField fields[] = {{"服务器地址", address}, {"端口", "3389"}, {"用户名", "u"}};
      AppendRecord(first_.servers(), fields);
    }
    EXPECT_TRUE(first_.SaveServerGroupAs("g").saved);
    second_.LoadServerGroup("g");
  }
  std::vector<std::string> StoredAddresses() const {
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup("g");
    return reader.servers().ElementMemberTexts("", "服务器地址");
  }
  static std::vector<std::string> Addresses(const AccountDocument& documents) {
    return documents.servers().ElementMemberTexts("", "服务器地址");
  }

  ScratchDirectory directory_;
  AccountDocument first_{directory_.path(), std::string(kDefaultPassPhrase)};
  AccountDocument second_{directory_.path(), std::string(kDefaultPassPhrase)};
};

TEST_F(RegisterChangeTest, EachCopysChangeIsMadeAgainOnWhatTheOtherSaved) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(AddServer(first_, Server("10.0.0.4")).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(AddServer(second_, Server("10.0.0.5")).outcome, SaveOutcome::kMerged);
  EXPECT_EQ(StoredAddresses(), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"}));

  // The first deletes 10.0.0.1; the second, which still shows it first, deletes its
  // third row: 10.0.0.3 goes, wherever it now is.
  EXPECT_EQ(DeleteServer(first_, 0).outcome, SaveOutcome::kMerged);
  EXPECT_EQ(DeleteServer(second_, 2).outcome, SaveOutcome::kMerged);
  EXPECT_EQ(StoredAddresses(), (Texts{"10.0.0.2", "10.0.0.4", "10.0.0.5"}));
  EXPECT_EQ(Addresses(second_), StoredAddresses());

  // A move keeps the same two neighbours in their new places.
  EXPECT_EQ(AddServer(first_, Server("10.0.0.6")).outcome, SaveOutcome::kMerged);
  EXPECT_EQ(MoveServer(second_, 1, 2).outcome, SaveOutcome::kMerged);
  EXPECT_EQ(StoredAddresses(), (Texts{"10.0.0.2", "10.0.0.5", "10.0.0.4", "10.0.0.6"}));
}

TEST_F(RegisterChangeTest, AChangeWhoseRecordWasDeletedOrChangedOutsideWritesNothing) {
  const SeenRecord seen = SeeRecord(second_.servers(), 1);
  ASSERT_EQ(DeleteServer(first_, 1).outcome, SaveOutcome::kSaved);
  const std::vector<std::string> after_delete = StoredAddresses();
  EXPECT_EQ(UpdateServer(second_, seen, Server("10.9.9.9")).outcome, SaveOutcome::kConflict);
  EXPECT_EQ(StoredAddresses(), after_delete);
  EXPECT_EQ(Addresses(second_), after_delete) << "the document holds what the file holds";

  // A record changed outside, then deleted by the copy that still shows the old one.
  ASSERT_EQ(UpdateServer(first_, SeeRecord(first_.servers(), 0), Server("10.0.0.7")).outcome,
            SaveOutcome::kSaved);
  EXPECT_EQ(DeleteServer(second_, 0).outcome, SaveOutcome::kConflict);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.7", "10.0.0.3"}));

  // The same editor pressed again, with no outside change in between, still refuses.
  EXPECT_EQ(UpdateServer(second_, seen, Server("10.9.9.9")).outcome, SaveOutcome::kConflict);
  EXPECT_EQ(StoredAddresses(), (std::vector<std::string>{"10.0.0.7", "10.0.0.3"}));
}

// A sync tool removes the group's file (to put it back a moment later); a server added
// meanwhile never writes a group holding only that server.
TEST_F(RegisterChangeTest, AChangeToAGroupWhoseFileVanishedAsksAndWritesItAsShownOrNothing) {
  using Texts = std::vector<std::string>;
  const auto file = *GroupFilePath(directory_.path(), "g");
  std::vector<VanishedRegister> asked;
  VanishedChoice answer = VanishedChoice::kLeave;
  second_.set_vanished_question([&](const VanishedRegister& vanished) {
    asked.push_back(vanished);
    return answer;
  });
  std::filesystem::remove(file);

  EXPECT_EQ(AddServer(second_, Server("10.0.0.4")).outcome, SaveOutcome::kVanished);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written";
  EXPECT_EQ(Addresses(second_), (Texts{"10.0.0.1", "10.0.0.2", "10.0.0.3"}))
      << "the document holds what the list shows";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].group, std::optional<std::string>("g"));
  EXPECT_EQ(VanishedRegisterMessage(asked[0]), "分组文件“g”已被其他程序删除或移走");

  answer = VanishedChoice::kWriteAsShown;
  EXPECT_EQ(DeleteServer(second_, 0).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), (Texts{"10.0.0.2", "10.0.0.3"}));
  EXPECT_EQ(asked.size(), 2u);

  // The file is there again: the next change asks nothing.
  EXPECT_EQ(AddServer(second_, Server("10.0.0.5")).outcome, SaveOutcome::kSaved);
  EXPECT_EQ(StoredAddresses(), (Texts{"10.0.0.2", "10.0.0.3", "10.0.0.5"}));
  EXPECT_EQ(asked.size(), 2u);
}

// Without a question (no window to ask in) a vanished register is never written.
TEST_F(RegisterChangeTest, WithoutAQuestionAVanishedGroupIsNotWritten) {
  std::filesystem::remove(*GroupFilePath(directory_.path(), "g"));
  EXPECT_EQ(AddServer(second_, Server("10.0.0.4")).outcome, SaveOutcome::kVanished);
  EXPECT_EQ(StoredAddresses(), std::vector<std::string>{});
  EXPECT_EQ(SaveFailureMessage(SaveOutcome::kVanished), kVanishedMessage);
}

// A group that had no file when it was loaded (a new group) has not vanished.
TEST_F(RegisterChangeTest, AGroupThatHadNoFileIsWrittenWithoutAQuestion) {
  bool asked = false;
  second_.set_vanished_question([&](const VanishedRegister&) {
    asked = true;
    return VanishedChoice::kLeave;
  });
  second_.LoadServerGroup("新");
  EXPECT_EQ(AddServer(second_, Server("10.0.0.8")).outcome, SaveOutcome::kSaved);
  EXPECT_FALSE(asked);
}

TEST_F(RegisterChangeTest, TheAccountFileVanishedIsAskedForByItsName) {
  const FixedClock clock(45415.0);
  const PickedExpiry expiry = PickedExpiry::ForNewRecord(clock);
  ASSERT_EQ(SubmitAccountForm(first_, {"一", "", "", "", ""}, expiry, std::nullopt, "k"),
            SaveOutcome::kSaved);
  second_.LoadAccountDocument();
  std::optional<VanishedRegister> asked;
  second_.set_vanished_question([&](const VanishedRegister& vanished) {
    asked = vanished;
    return VanishedChoice::kWriteAsShown;
  });
  std::filesystem::remove(second_.AccountFilePath());
  EXPECT_EQ(SubmitAccountForm(second_, {"二", "", "", "", ""}, expiry, std::nullopt, "k"),
            SaveOutcome::kSaved);
  ASSERT_TRUE(asked);
  EXPECT_EQ(VanishedRegisterMessage(*asked), "账号文件“账号.数据”已被其他程序删除或移走");
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadAccountDocument();
  EXPECT_EQ(reader.accounts().ElementMemberTexts("", "账号"),
            (std::vector<std::string>{"一", "二"}));
}

TEST_F(RegisterChangeTest, TwoCopiesAddingAccountsKeepBoth) {
  const FixedClock clock(45415.0);
  const PickedExpiry expiry = PickedExpiry::ForNewRecord(clock);
  first_.LoadAccountDocument();
  second_.LoadAccountDocument();
  EXPECT_EQ(SubmitAccountForm(first_, {"一", "", "", "", ""}, expiry, std::nullopt, "k"),
            SaveOutcome::kSaved);
  EXPECT_EQ(SubmitAccountForm(second_, {"二", "", "", "", ""}, expiry, std::nullopt, "k"),
            SaveOutcome::kMerged);
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadAccountDocument();
  EXPECT_EQ(reader.accounts().ElementMemberTexts("", "账号"),
            (std::vector<std::string>{"一", "二"}));
}

}  // namespace
}  // namespace tarnwick
