/*
 * Tests taking back the saves of a run and restoring kept versions of the register files in a
 * scratch folder. Each save through AccountDocument adds to its undo history and, with backups on,
 * keeps the replaced file as a backup version. UndoLastSave compares the file on disk with what
 * the run last wrote and then puts back the earlier bytes. RestoreVersion writes a chosen version
 * over a register, keeps the replaced file as a new version, and can itself be taken back by undo.
 */
#include "store/register_undo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "store/account_document.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/pass_phrase.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

const std::string kPassPhrase(kDefaultPassPhrase);

class RegisterUndoTest : public ::testing::Test {
 protected:
  // Joins a UTF-8 file name, converted with PathFromUtf8, onto the scratch folder.
  std::filesystem::path File(std::string_view name) const {
    return directory_.path() / PathFromUtf8(name);
  }
  std::filesystem::path Accounts() const { return File("账号.数据"); }
  // Yields nullopt when the file cannot be read, and the tests use that value to stand for a
  // missing file.
  std::optional<std::string> Bytes(const std::filesystem::path& file) const {
    return ReadWholeFile(file);
  }
  // Saves the accounts as the program does after a change.
  void SaveAccounts(std::string_view json) {
    documents_.accounts().Parse(json);
    ASSERT_TRUE(documents_.SaveAccountDocument());
  }
  // Produces group file bytes as they are stored: the JSON is converted with Utf8ToAnsi and then
  // enciphered with the pass phrase.
  std::string Group(std::string_view json) const {
    return EncryptGroupFile(Utf8ToAnsi(json), kPassPhrase);
  }

  ScratchDirectory directory_;
  // Declared after directory_, so the scratch folder is built first and its path is ready for the
  // document.
  AccountDocument documents_{directory_.path(), kPassPhrase};
};

TEST_F(RegisterUndoTest, EachSaveOfTheRunIsTakenBackInTurnDownToTheMissingFile) {
  const std::vector<std::string> saves = {R"([{"账号":"甲"}])", R"([{"账号":"甲"},{"账号":"乙"}])",
                                          R"([{"账号":"乙"}])"};
  // before[i] holds the file as it was just before save i; the first entry is nullopt because no
  // file exists yet.
  std::vector<std::optional<std::string>> before;
  for (const std::string& json : saves) {
    before.push_back(Bytes(Accounts()));
    SaveAccounts(json);
  }
  // The check runs before the decrement, so with 3 saves step takes the values 2, 1 and 0 without
  // wrapping below zero, and the newest save is undone first.
  for (std::size_t step = saves.size(); step-- > 0;) {
    SCOPED_TRACE("taking back save " + std::to_string(step));
    EXPECT_TRUE(documents_.undo_history().CanUndo(Accounts()));
    EXPECT_EQ(UndoLastSave(documents_, Accounts()), UndoOutcome::kUndone);
    EXPECT_EQ(Bytes(Accounts()), before[step]);
  }
  EXPECT_FALSE(documents_.undo_history().CanUndo(Accounts()));
  EXPECT_EQ(UndoLastSave(documents_, Accounts()), UndoOutcome::kNothingToUndo);
  // Undoing the first save removes the file, because there was none before it. The two saves that
  // replaced an existing file and the three undos each keep a version, which gives the five
  // checked next.
  EXPECT_FALSE(std::filesystem::exists(Accounts()));
  // Every state the undos replaced is kept as a version too.
  EXPECT_EQ(ListVersions(directory_.path(), "账号.数据").size(), 5u);
}

TEST_F(RegisterUndoTest, AFileChangedOutsideSinceTheSaveIsLeftAsItIs) {
  SaveAccounts(R"([{"账号":"甲"}])");
  const std::string first = Bytes(Accounts()).value();
  SaveAccounts(R"([{"账号":"乙"}])");
  const std::string written = Bytes(Accounts()).value();
  std::string same_length = written;
  // Swaps the last byte between ']' and '}', which gives a file of the same length with different
  // bytes, so a check on size alone would not notice it.
  same_length.back() = same_length.back() == ']' ? '}' : ']';
  const struct {
    const char* what;
    std::optional<std::string> outside;  // nullopt: the file is removed
    UndoOutcome outcome;
  } cases[] = {
      {"other bytes of the same length", same_length, UndoOutcome::kChangedOutside},
      {"one byte more", written + " ", UndoOutcome::kChangedOutside},
      {"removed", std::nullopt, UndoOutcome::kChangedOutside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.outside) {
      ASSERT_TRUE(WriteFileAtomically(Accounts(), *c.outside));
    } else {
      std::filesystem::remove(Accounts());
    }
    EXPECT_EQ(UndoLastSave(documents_, Accounts()), c.outcome);
    // Undo must leave the outside change as it is, and a removed file stays missing.
    EXPECT_EQ(Bytes(Accounts()), c.outside);
    EXPECT_EQ(UndoMessage(c.outcome), "文件已被其他程序修改，无法撤销");
  }
  // Back to what the run wrote, the save can be taken back again.
  ASSERT_TRUE(WriteFileAtomically(Accounts(), written));
  EXPECT_EQ(UndoLastSave(documents_, Accounts()), UndoOutcome::kUndone);
  EXPECT_EQ(Bytes(Accounts()), first);
}

TEST_F(RegisterUndoTest, TheFirstSaveOfANewGroupIsTakenBackToItsEmptyFile) {
  const auto file = File("新.分组");
  // An empty file makes the group exist before its first save, so undo restores it to empty rather
  // than removing it.
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  documents_.LoadServerGroup("新");
  documents_.servers().Parse(R"([{"服务器地址":"10.0.0.1","端口":"3389"}])");
  ASSERT_TRUE(documents_.SaveServerGroup().saved);
  EXPECT_EQ(UndoLastSave(documents_, file), UndoOutcome::kUndone);
  EXPECT_EQ(Bytes(file), "");
}

TEST_F(RegisterUndoTest, AVersionGoneFromTheBackupsEndsTheUndoOfThatFile) {
  SaveAccounts(R"([{"账号":"甲"}])");
  SaveAccounts(R"([{"账号":"乙"}])");
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "账号.数据");
  ASSERT_EQ(versions.size(), 1u);
  // Deletes the only kept version, which holds the bytes undo would put back. Undo then stops for
  // this file and leaves the current bytes in place.
  std::filesystem::remove(versions[0].path);
  const std::optional<std::string> now = Bytes(Accounts());
  EXPECT_EQ(UndoLastSave(documents_, Accounts()), UndoOutcome::kVersionGone);
  EXPECT_EQ(Bytes(Accounts()), now);
  EXPECT_FALSE(documents_.undo_history().CanUndo(Accounts()));
}

TEST_F(RegisterUndoTest, SavesWithoutBackupsCannotBeTakenBack) {
  // RegisterBackups::None() keeps no backup versions for this document only.
  AccountDocument documents(directory_.path(), kPassPhrase, SystemFileWriteSteps(),
                            RegisterBackups::None());
  documents.accounts().Parse(R"([{"账号":"甲"}])");
  ASSERT_TRUE(documents.SaveAccountDocument());
  EXPECT_TRUE(documents.undo_history().CanUndo(Accounts())) << "there was no file before";
  documents.accounts().Parse(R"([{"账号":"乙"}])");
  ASSERT_TRUE(documents.SaveAccountDocument());
  EXPECT_FALSE(documents.undo_history().CanUndo(Accounts())) << "its bytes were not kept";
}

TEST_F(RegisterUndoTest, ARestoredVersionKeepsTheCurrentFileAndCanBeTakenBack) {
  SaveAccounts(R"([{"账号":"甲"}])");
  SaveAccounts(R"([{"账号":"乙"}])");
  const std::string current = Bytes(Accounts()).value();
  // at(0) is the version kept by the second save, the only one so far, because the first save
  // replaced no file.
  const BackupVersion old = ListVersions(directory_.path(), "账号.数据").at(0);
  EXPECT_EQ(RestoreVersion(documents_, "账号.数据", old.path), RestoreOutcome::kRestored);
  EXPECT_EQ(Bytes(Accounts()), Bytes(old.path));
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "账号.数据");
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(Bytes(versions[0].path), current) << "the file replaced is the newest version";
  // The restore counts as a save, so undoing it puts back the bytes that were current before the
  // restore.
  EXPECT_EQ(UndoLastSave(documents_, Accounts()), UndoOutcome::kUndone);
  EXPECT_EQ(Bytes(Accounts()), current);
}

TEST_F(RegisterUndoTest, ADeletedGroupIsRestoredFromItsVersion) {
  const auto file = File("旧.分组");
  ASSERT_TRUE(WriteFileAtomically(file, Group(R"([{"服务器地址":"10.0.0.1","端口":"22"}])")));
  documents_.LoadServerGroup("旧");
  documents_.servers().Parse(R"([{"服务器地址":"10.0.0.2","端口":"22"}])");
  ASSERT_TRUE(documents_.SaveServerGroup().saved);
  const BackupVersion kept = ListVersions(directory_.path(), "旧.分组").at(0);
  // The group file is deleted outside the program, which leaves only its kept version.
  std::filesystem::remove(file);
  EXPECT_EQ(RestoreVersion(documents_, "旧.分组", kept.path), RestoreOutcome::kRestored);
  EXPECT_EQ(Bytes(file), Bytes(kept.path));
  EXPECT_EQ(UndoLastSave(documents_, file), UndoOutcome::kUndone);
  EXPECT_FALSE(std::filesystem::exists(file)) << "taken back to no file, as before";
}

TEST_F(RegisterUndoTest, ARestoreOfNoRegisterOrOfAVersionThatCannotBeReadWritesNothing) {
  SaveAccounts(R"([{"账号":"甲"}])");
  const std::optional<std::string> accounts = Bytes(Accounts());
  const std::filesystem::path settings = File("config.ini");
  ASSERT_TRUE(WriteFileAtomically(settings, "[配置]\n"));
  // A name that is not a register file is refused as no register, and so is a group name with a
  // path part before it. A version path that does not exist cannot be read.
  const struct {
    const char* file_name;
    std::filesystem::path version;
    RestoreOutcome outcome;
  } cases[] = {
      {"config.ini", settings, RestoreOutcome::kNoRegister},
      {"..\\x.分组", settings, RestoreOutcome::kNoRegister},
      {"账号.数据", File("无此版本"), RestoreOutcome::kVersionUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    EXPECT_EQ(RestoreVersion(documents_, c.file_name, c.version), c.outcome);
    EXPECT_FALSE(RestoreFailureMessage(c.outcome).empty());
  }
  // No case may write anything, so the accounts file and config.ini keep their bytes.
  EXPECT_EQ(Bytes(Accounts()), accounts);
  EXPECT_EQ(Bytes(settings), "[配置]\n");
}

}  // namespace
}  // namespace tarnwick
