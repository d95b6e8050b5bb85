/*
 * Tests reading accounts from CSV text, exporting them to CSV, and importing them into an
 * AccountDocument. Reading accepts the program's own header, an English header in any column
 * order, or no header with columns in a fixed order. Export output must read back to equal
 * accounts, with formula-like cells protected by an apostrophe. Import first plans which rows are
 * new, then saves them in one write that a key check or failed write can refuse.
 */
#include "accounts/account_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_clock.h"
#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
// 2024-05-03 15:30 as an automation date.
constexpr double kNow = 45415.0 + 15.5 / 24;

// Only three fields are set, so comparing with read results also checks that fee, expiry and notes
// came back empty.
ImportedAccount Account(std::string account, std::string password, std::string remark = {}) {
  ImportedAccount imported;
  imported.account = std::move(account);
  imported.password = std::move(password);
  imported.remark = std::move(remark);
  return imported;
}

TEST(AccountCsvTest, OurColumnNamesTheEnglishOnesOrTheFixedOrder) {
  ImportedAccount full = Account("mail@example.com", "p,w", "邮箱");
  full.fee = "12";
  full.expiry = "2027-01-15";
  full.notes = "两行\r\n记录";
  const std::vector<ImportedAccount> expected = {full};
  // The program's own form has a UTF-8 BOM and comma separators, and quotes any cell that holds a
  // comma or a line break.
  const std::string ours =
      "\xEF\xBB\xBF账号,密码,费用,备注,时间,记录\r\nmail@example.com,\"p,w\",12,邮箱,2027-01-15,"
      "\"两行\r\n记录\"\r\n";
  // English column names in a different order, separated by semicolons, so "p,w" needs no quotes.
  const std::string english =
      "Notes;Expiry;Remark;Fee;Secret;Name\r\n\"两行\r\n记录\";2027-01-15;邮箱;12;p,w;mail@"
      "example.com\r\n";
  // With no header row, tab-separated columns are taken in the fixed order account, password, fee,
  // remark, expiry, notes.
  const std::string plain = "mail@example.com\tp,w\t12\t邮箱\t2027-01-15\t\"两行\r\n记录\"\r\n";
  EXPECT_EQ(ReadCsvAccounts(ours).accounts, expected);
  EXPECT_EQ(ReadCsvAccounts(english).accounts, expected);
  EXPECT_EQ(ReadCsvAccounts(plain).accounts, expected);
  // Dropping the three BOM bytes and converting to ANSI checks that the reader also decodes ANSI
  // text.
  EXPECT_EQ(ReadCsvAccounts(Utf8ToAnsi(ours.substr(3))).accounts, expected);
  // A row with no account is kept and carries a problem text instead of being dropped.
  EXPECT_EQ(ReadCsvAccounts("账号,密码\r\n,x\r\n").accounts[0].problem, "没有账号");
}

TEST(AccountCsvTest, AnExportReadsBackAsTheSameAccounts) {
  JsonDocument accounts;
  ASSERT_TRUE(accounts.Parse(R"([{"账号":"a","密码":")" + EncryptField("口令,1", kDataKey) +
                             R"(","费用":"1","备注":"r","时间":"2027-01-15","记录":"n"},)"
                             R"({"账号":"b","密码":"","费用":"","备注":"","时间":"","记录":""}])"));
  // Passing true exports passwords decrypted; "口令,1" has a comma and must survive quoting.
  const ImportedAccounts with = ReadCsvAccounts(ExportAccountsCsv(accounts, true, kDataKey));
  ASSERT_EQ(with.accounts.size(), 2u);
  ImportedAccount a = Account("a", "口令,1", "r");
  a.fee = "1";
  a.expiry = "2027-01-15";
  a.notes = "n";
  EXPECT_EQ(with.accounts[0], a);
  EXPECT_EQ(with.accounts[1], Account("b", ""));
  // Passing false leaves the password column out of both the header and the rows.
  const std::string without = ExportAccountsCsv(accounts, false, kDataKey);
  EXPECT_TRUE(
      without.starts_with("\xEF\xBB\xBF账号,费用,备注,时间,记录\r\na,1,r,2027-01-15,n\r\n"));
}

TEST(AccountCsvTest, CellsASpreadsheetWouldTakeForFormulasReadBackExact) {
  JsonDocument accounts;
  ASSERT_TRUE(accounts.Parse(R"([{"账号":"@team","密码":")" + EncryptField("=1+1", kDataKey) +
                             R"(","费用":"-3","备注":"'kept","时间":"","记录":"+86"}])"));
  const std::string csv = ExportAccountsCsv(accounts, true, kDataKey);
  // Cells starting with @, =, -, + or ' get one leading apostrophe, so "'kept" becomes "''kept";
  // the empty expiry gets none.
  EXPECT_NE(csv.find("\r\n'@team,'=1+1,'-3,''kept,,'+86\r\n"), std::string::npos) << csv;
  // Reading removes exactly one apostrophe, so every value comes back as it was stored.
  const ImportedAccounts read = ReadCsvAccounts(csv);
  ASSERT_EQ(read.accounts.size(), 1u);
  ImportedAccount expected = Account("@team", "=1+1", "'kept");
  expected.fee = "-3";
  expected.notes = "+86";
  EXPECT_EQ(read.accounts[0], expected);
}

class AccountImportTest : public ::testing::Test {
 protected:
  AccountImportTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    documents_.LoadAccountDocument();
  }
  std::string AccountBytes() {
    return ReadWholeFile(directory_.path() / PathFromUtf8("账号.数据")).value_or("missing");
  }
  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
  FixedClock clock_{kNow};
};

TEST_F(AccountImportTest, NewAccountsAreStoredInOneSaveAndRepeatedOnesLeftOut) {
  const std::vector<ImportedAccount> first = {Account("a", "pa")};
  ASSERT_EQ(ImportAccounts(documents_, first, kDataKey, true, clock_), SaveOutcome::kSaved);
  ImportedAccount unreadable;
  unreadable.problem = "没有账号";
  // "a" is already stored and the second "b" repeats the first within this batch, so both count as
  // duplicates; the row with a problem is counted as unreadable.
  const AccountImportPlan plan = PlanAccountImport(
      {Account("a", "again"), Account("b", "pb"), Account("b", "twice"), unreadable},
      documents_.accounts());
  EXPECT_EQ(plan.duplicates, 2u);
  EXPECT_EQ(plan.unreadable, 1u);
  ASSERT_EQ(plan.to_import.size(), 1u);
  ASSERT_EQ(ImportAccounts(documents_, plan.to_import, kDataKey, true, clock_),
            SaveOutcome::kSaved);

  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadAccountDocument();
  ASSERT_EQ(RecordCount(reader.accounts()), 2u);
  EXPECT_EQ(reader.accounts().GetText(RecordFieldPath(1, "账号")), "b");
  EXPECT_EQ(DecryptField(reader.accounts().GetText(RecordFieldPath(1, "密码")), kDataKey), "pb");
  // An imported account without an expiry is given today's date from the clock.
  EXPECT_EQ(reader.accounts().GetText(RecordFieldPath(1, "时间")), "2024-05-03");
}

TEST_F(AccountImportTest, AFailedWriteOrAKeyNotStoredLeavesTheFile) {
  const std::vector<ImportedAccount> first = {Account("a", "pa")};
  ASSERT_EQ(ImportAccounts(documents_, first, kDataKey, true, clock_), SaveOutcome::kSaved);
  const std::string before = AccountBytes();
  const std::vector<ImportedAccount> more = {Account("b", "pb"), Account("c", "pc")};
  // Passing false for the stored key refuses accounts with passwords before anything is written.
  EXPECT_EQ(ImportAccounts(documents_, more, kDataKey, false, clock_), SaveOutcome::kKeyNotStored);
  steps_.Fail(FailingStep::kReplace);
  EXPECT_FALSE(Saved(ImportAccounts(documents_, more, kDataKey, true, clock_)));
  EXPECT_EQ(AccountBytes(), before);
  // Neither refused import left "b" or "c" in the in-memory document.
  EXPECT_EQ(RecordCount(documents_.accounts()), 1u);
}

}  // namespace
}  // namespace tarnwick
