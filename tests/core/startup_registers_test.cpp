/*
 * Tests ReadStartupRegisters, which loads one server group and the account register into an
 * AccountDocument and returns StartupRegisters with a load state and rows for each. It also tests
 * StartupReading, which runs that read on another thread, tells when it ends and hands the result
 * over through Take. The fixture writes files with AccountDocument writers of their own, so
 * documents_ holds only what it reads from disk. The cases cover which group is chosen, missing
 * and unreadable files, the ready-then-take handshake, and an exception passed through Take.
 */
#include "app/startup_registers.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <stdexcept>
#include <string>

#include "base/fixed_clock.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// A fixed clock makes the stopped count of the first test independent of the day the test runs.
const FixedClock kClock(45658.5);  // 2025-01-01 12:00

class StartupRegistersTest : public ::testing::Test {
 protected:
  // Saves one server per remark to the group through a document of its own.
  void SaveGroup(std::string_view group, std::initializer_list<std::string_view> remarks) {
    // A fresh writer per save keeps documents_ untouched until ReadStartupRegisters loads into it.
    AccountDocument writer(directory_.path(), std::string(kDefaultPassPhrase));
    writer.LoadServerGroup(group);
    for (const std::string_view remark : remarks) {
      const std::array<RecordField, 2> server{{{"服务器地址", "10.0.0.1"}, {"备注", remark}}};
      // A failing ASSERT here returns only from this helper, not from the test that called it.
      ASSERT_TRUE(AppendRecord(writer.servers(), server));
    }
    ASSERT_TRUE(writer.SaveServerGroupAs(group).saved);
  }
  void SaveAccount(std::string_view account) {
    AccountDocument writer(directory_.path(), std::string(kDefaultPassPhrase));
    writer.LoadAccountDocument();
    const std::array<RecordField, 2> record{{{"账号", account}, {"时间", "2024-12-25"}}};
    ASSERT_TRUE(AppendRecord(writer.accounts(), record));
    ASSERT_TRUE(writer.SaveAccountDocument());
  }

  ScratchDirectory directory_;
  // Declared after directory_, so by member initialization order directory_.path() already exists
  // when this is built.
  AccountDocument documents_{directory_.path(), std::string(kDefaultPassPhrase)};
};

TEST_F(StartupRegistersTest, ReadsTheGroupTheSelectorSelectsFirstAndTheAccounts) {
  SaveGroup("默认", {"default"});
  SaveGroup("b", {"b1", "b2", "b3"});
  SaveGroup("A", {"a1", "a2"});
  SaveAccount("张三");

  // Of the three saved groups, neither the first saved nor the one with the default name is
  // chosen; "A" is chosen and its rows are loaded into documents_.
  const StartupRegisters registers = ReadStartupRegisters(documents_, directory_.path(), kClock);

  ASSERT_TRUE(registers.servers.has_value());
  EXPECT_EQ(registers.servers->group, "A");
  EXPECT_EQ(registers.servers->load, RegisterLoad::kLoaded);
  EXPECT_EQ(registers.servers->rows.rows.size(), 2u);
  // Row 1 of the loaded group holds the second remark saved, so rows keep their saved order.
  EXPECT_EQ(documents_.servers().GetText(RecordFieldPath(1, "备注")), "a2");
  EXPECT_EQ(registers.accounts.load, RegisterLoad::kLoaded);
  ASSERT_EQ(registers.accounts.rows.rows.size(), 1u);
  // The account's date lies before the fixed clock's time, so the account is counted as stopped.
  EXPECT_EQ(registers.accounts.rows.counts.stopped, 1);  // 2024-12-25 has passed
  EXPECT_EQ(documents_.accounts().GetText(RecordFieldPath(0, "账号")), "张三");
}

TEST_F(StartupRegistersTest, WithoutGroupsOnlyTheAccountsAreRead) {
  const StartupRegisters registers = ReadStartupRegisters(documents_, directory_.path(), kClock);
  // With no group file there is no server result at all, while the accounts still report a state
  // of their own.
  EXPECT_FALSE(registers.servers.has_value());
  EXPECT_EQ(registers.accounts.load, RegisterLoad::kMissing);
  EXPECT_TRUE(registers.accounts.rows.rows.empty());
}

TEST_F(StartupRegistersTest, AnUnreadableFileIsReportedAsFound) {
  // A group file that is not enciphered, and an accounts file whose JSON is an object rather than
  // records, both report kUnreadable and not kMissing.
  ASSERT_TRUE(WriteFileAtomically(directory_.path() / PathFromUtf8("A.分组"), "not enciphered"));
  ASSERT_TRUE(WriteFileAtomically(directory_.path() / PathFromUtf8("账号.数据"), "{\"x\":1}"));
  const StartupRegisters registers = ReadStartupRegisters(documents_, directory_.path(), kClock);
  ASSERT_TRUE(registers.servers.has_value());
  EXPECT_EQ(registers.servers->load, RegisterLoad::kUnreadable);
  EXPECT_EQ(registers.accounts.load, RegisterLoad::kUnreadable);
}

TEST_F(StartupRegistersTest, AReadingOnItsThreadTellsItsEndOnceTheRegistersCanBeTaken) {
  SaveGroup("A", {"a1", "a2"});
  std::promise<bool> ready_when_told;
  StartupReading reading;
  EXPECT_FALSE(reading.Ready());
  // The callback reads Ready() from inside, so the test proves Ready is already true at the moment
  // the end is told.
  reading.Start(ReadStartupRegisters, documents_, directory_.path(), kClock,
                [&] { ready_when_told.set_value(reading.Ready()); });
  EXPECT_TRUE(ready_when_told.get_future().get());
  const StartupRegisters registers = reading.Take();
  ASSERT_TRUE(registers.servers.has_value());
  EXPECT_EQ(registers.servers->rows.rows.size(), 2u);
  // Take hands the registers over once, and Ready turns false again after it.
  EXPECT_FALSE(reading.Ready()) << "taken once";
}

TEST_F(StartupRegistersTest, WhatTheReadingThrowsIsThrownWhereItsRegistersAreTaken) {
  std::promise<void> told;
  StartupReading reading;
  // An exception from the read function does not stop the callback. Ready turns true and Take
  // rethrows the exception in the taking thread.
  reading.Start([](AccountDocument&, const std::filesystem::path&,
                   const Clock&) -> StartupRegisters { throw std::runtime_error("unreadable"); },
                documents_, directory_.path(), kClock, [&] { told.set_value(); });
  told.get_future().get();
  ASSERT_TRUE(reading.Ready());
  EXPECT_THROW(reading.Take(), std::runtime_error);
}

}  // namespace
}  // namespace tarnwick
