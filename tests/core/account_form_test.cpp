/*
 * Tests that submitting and deleting account forms changes both the account file and the in-memory
 * AccountDocument in step. The fixture builds the document over a scratch directory and sends its
 * writes through FailingWriteSteps, so a test can make a save fail. A fixed clock makes new-record
 * dates predictable. Each test checks the outcome code, then reloads or reads the raw file to see
 * what was actually stored.
 */
#include "accounts/account_form.h"

#include <gtest/gtest.h>

#include <string>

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

constexpr std::string_view kDataKey = "k0k1k2k3k4k5k6k7k8k9k0k1k2k3k4k5k6k7k8k9";

class AccountFormTest : public ::testing::Test {
 protected:
  // documents_ is declared after directory_ and steps_, so both already exist when it is built
  // from the scratch path and the injectable write steps.
  AccountFormTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {}

  std::string FileText() {
    // The "missing" fallback lets a test tell a file that was never written apart from one that
    // holds empty text.
    return ReadWholeFile(directory_.path() / PathFromUtf8("账号.数据")).value_or("missing");
  }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
  FixedClock clock_{45415.6};  // 2024-05-03 14:24
};

TEST_F(AccountFormTest, AddChangeAndDeleteDownToTheEmptyObjectAndAddAgain) {
  const AccountForm mail{"邮箱", "p@ss", "12", "备注\r\n第二行", "记录"};
  const PickedExpiry today = PickedExpiry::ForNewRecord(clock_);
  ASSERT_EQ(SubmitAccountForm(documents_, mail, today, std::nullopt, kDataKey),
            SaveOutcome::kSaved);
  // Submitting the same form twice with no record selected appends a second identical record
  // rather than rejecting it.
  ASSERT_EQ(SubmitAccountForm(documents_, mail, today, std::nullopt, kDataKey),
            SaveOutcome::kSaved);
  // Expected text is built with EncryptField itself, so this test relies on the same plaintext and
  // key always encrypting to the same stored string.
  const std::string password = EncryptField("p@ss", kDataKey);
  const std::string record =
      R"({"账号":"邮箱","密码":")" + password +
      R"(","费用":"12","备注":"备注\r\n第二行","时间":"2024-05-03","记录":"记录"})";
  // Reloading from disk confirms the saved file, not just the in-memory copy, holds the records.
  documents_.LoadAccountDocument();
  EXPECT_EQ(documents_.accounts().ToText(), "[" + record + "," + record + "]");
  EXPECT_EQ(ReadAccountForm(documents_.accounts(), 1, kDataKey), mail);
  EXPECT_EQ(StoredAccountDate(documents_.accounts(), 1), "2024-05-03");

  PickedExpiry march = PickedExpiry::ForStoredText("2024-05-03");
  // Only the date part is stored, so the .9 day fraction is dropped and "2025-03-01" is saved.
  march.Pick(45717.9);  // 2025-03-01 21:36
  const AccountForm empty{};
  // Submitting an empty form against record 1 overwrites every field, so its password becomes
  // empty while record 0 is untouched.
  ASSERT_EQ(
      SubmitAccountForm(documents_, empty, march, SeeRecord(documents_.accounts(), 1), kDataKey),
      SaveOutcome::kSaved);
  documents_.LoadAccountDocument();
  EXPECT_EQ(documents_.accounts().GetText("[1].时间"), "2025-03-01");
  EXPECT_EQ(documents_.accounts().GetText("[1].密码"), "");
  EXPECT_EQ(documents_.accounts().GetText("[0].账号"), "邮箱");

  // Index 2 is past the two records, so nothing is written.
  EXPECT_EQ(DeleteAccount(documents_, 2), SaveOutcome::kNotChanged);
  EXPECT_EQ(DeleteAccount(documents_, 0), SaveOutcome::kSaved);
  EXPECT_EQ(DeleteAccount(documents_, 0), SaveOutcome::kSaved);
  // Once the last record is deleted, the file holds "{}" rather than an empty array.
  EXPECT_EQ(FileText(), "{}");
  ASSERT_EQ(SubmitAccountForm(documents_, mail, today, std::nullopt, kDataKey),
            SaveOutcome::kSaved);
  // The file is stored in the ANSI code page, and a submit to the emptied object produces a
  // one-element array again.
  EXPECT_EQ(FileText(), Utf8ToAnsi("[" + record + "]"));
}

TEST_F(AccountFormTest, AnUnreadableStoredDateIsKept) {
  // "永久" cannot be read as a date; reopening it without picking a new expiry must save the text
  // unchanged.
  ASSERT_TRUE(documents_.accounts().Parse(R"([{"账号":"a","时间":"永久"}])"));
  const PickedExpiry opened =
      PickedExpiry::ForStoredText(StoredAccountDate(documents_.accounts(), 0));
  ASSERT_EQ(SubmitAccountForm(documents_, ReadAccountForm(documents_.accounts(), 0, kDataKey),
                              opened, SeeRecord(documents_.accounts(), 0), kDataKey),
            SaveOutcome::kSaved);
  documents_.LoadAccountDocument();
  EXPECT_EQ(documents_.accounts().GetText("[0].时间"), "永久");
}

TEST_F(AccountFormTest, AFailedWriteLeavesTheFileAndTheDocumentAsTheyWere) {
  const AccountForm form{"a", "b", "1", "", ""};
  ASSERT_EQ(SubmitAccountForm(documents_, form, PickedExpiry::ForNewRecord(clock_), std::nullopt,
                              kDataKey),
            SaveOutcome::kSaved);
  const std::string file_before = FileText();
  const std::string document_before = documents_.accounts().ToText();
  steps_.Fail(FailingStep::kReplace);
  EXPECT_EQ(SubmitAccountForm(documents_, form, PickedExpiry::ForNewRecord(clock_), std::nullopt,
                              kDataKey),
            SaveOutcome::kSaveFailed);
  // Deletion goes through the same failing replace step and reports the same failure.
  EXPECT_EQ(DeleteAccount(documents_, 0), SaveOutcome::kSaveFailed);
  EXPECT_EQ(FileText(), file_before);
  // The in-memory document is unchanged too, so a failed save does not leave the added record
  // behind.
  EXPECT_EQ(documents_.accounts().ToText(), document_before);
}

TEST_F(AccountFormTest, OnlyAnAccountWithoutPasswordIsSavedWhileTheDataKeyIsNotStored) {
  const PickedExpiry today = PickedExpiry::ForNewRecord(clock_);
  // A non-empty password needs the data key, which is reported as not stored, so the whole submit
  // is refused.
  EXPECT_EQ(SubmitAccountForm(documents_, {"a", "secret", "1", "", ""}, today, std::nullopt,
                              kDataKey, /*data_key_stored=*/false),
            SaveOutcome::kKeyNotStored);
  // "missing" shows the refused submit created no file at all.
  EXPECT_EQ(FileText(), "missing");
  EXPECT_EQ(SubmitAccountForm(documents_, {"b", "", "1", "", ""}, today, std::nullopt, kDataKey,
                              /*data_key_stored=*/false),
            SaveOutcome::kSaved);
  EXPECT_EQ(RecordCount(documents_.accounts()), 1u);
}

TEST_F(AccountFormTest, AnAccountFileThatCouldNotBeOpenedIsReadAgainBeforeAChange) {
  const std::filesystem::path file = directory_.path() / PathFromUtf8("账号.数据");
  // A directory at the file's path makes loading report kInUse.
  std::filesystem::create_directory(file);  // there, and not openable as a file
  EXPECT_EQ(documents_.LoadAccountDocument(), RegisterLoad::kInUse);
  const AccountForm form{"a", "", "1", "", ""};
  // While the file could not be opened, a submit is refused instead of saving a document that
  // lacks the file's records.
  EXPECT_EQ(SubmitAccountForm(documents_, form, PickedExpiry::ForNewRecord(clock_), std::nullopt,
                              kDataKey),
            SaveOutcome::kNotOpened);

  std::filesystem::remove(file);
  // After a readable file appears, the next submit rereads it first, so the old record stays at
  // index 0 and the new one is appended.
  ASSERT_TRUE(WriteFileAtomically(file, Utf8ToAnsi(R"([{"账号":"旧的"}])")));
  EXPECT_EQ(SubmitAccountForm(documents_, form, PickedExpiry::ForNewRecord(clock_), std::nullopt,
                              kDataKey),
            SaveOutcome::kSaved);
  // A second document without the failing steps reads back what is really on disk.
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadAccountDocument();
  ASSERT_EQ(RecordCount(reader.accounts()), 2u);
  EXPECT_EQ(reader.accounts().GetText("[0].账号"), "旧的");
  EXPECT_EQ(reader.accounts().GetText("[1].账号"), "a");
}

}  // namespace
}  // namespace tarnwick
