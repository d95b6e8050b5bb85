/*
 * Checks how a master password seals the data key in the settings file. SetMasterPassword moves
 * the key from its plain 配置/密钥 entry into a sealed 主密码 section in one write. ChangeMasterPassword
 * reseals the same key under a new password, and TurnOffMasterPassword writes the plain form back
 * and drops the section. Each fixture test starts from a file that holds the plain key beside
 * unrelated entries, and checks both the outcome and that a refused call leaves the file's bytes
 * as they were. Further tests cover kept backup versions that hold the key, the twice-typed new
 * password, and the three tries MasterPasswordUnlock allows.
 */
#include "store/master_password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "fixtures/stand_in_key_wrap.h"
#include "store/backup_versions.h"
#include "store/data_key.h"
#include "store/file_io.h"
#include "store/key_versions.h"

namespace tarnwick {
namespace {

using test::StandInKeyWrap;

// Used by EncodeKeyText in SetUp, by TurnOffMasterPassword and by EstablishDataKey; the same
// phrase in each lets the plain form written back read as kKey again.
constexpr std::string_view kPhrase = "5729403862";
// The sealed form is checked to be this key's 40 characters plus kTagBytes.
constexpr std::string_view kKey = "0123456789abcdefghij0123456789abcdefghij";
// The store records this count in the sealed section, where the first test reads it back.
constexpr std::uint32_t kFewIterations = 1000;

class MasterPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plain form, stored under 配置/密钥 as it is before any master password is set.
    const std::string plain_form = EncodeKeyText(kKey, kPhrase);
    // The entries beside the key let tests check that sealing leaves unrelated settings untouched.
    const SettingEntry entries[] = {
        {"配置", "颜色1", "255"}, {"配置", "密钥", plain_form}, {"RDP", "窗口模式", "1"}};
    ASSERT_TRUE(settings_.WriteSettings(entries));
  }
  // The file's whole bytes, or "<missing>" if it cannot be read, so a before/after comparison
  // catches any write.
  std::string Content() const { return ReadWholeFile(settings_.path()).value_or("<missing>"); }
  MasterPasswordSection Section() const { return ReadMasterPasswordSection(settings_); }
  void Set(std::string_view password) {
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_EQ(SetMasterPassword(store_, kKey, password), MasterPasswordOutcome::kDone);
  }
  // Opens the sealed key read from the file with the wrap itself, not through the store, so the
  // test checks what was actually written.
  OpenedDataKey OpenStored(std::string_view password) const {
    return wrap_.Open(password, Section().sealed);
  }

  ScratchDirectory directory_;
  SettingsFile settings_{directory_.path() / "config.ini"};
  StandInKeyWrap wrap_;
  // Members are built in declaration order, so settings_ and wrap_ exist before store_ is built
  // from them.
  MasterPasswordStore store_{settings_, wrap_, kFewIterations};
};

TEST_F(MasterPasswordTest, SettingSealsTheKeyAndTakesOutThePlainFormInOneWrite) {
  Set("主密码 1");
  const MasterPasswordSection section = Section();
  // The streamed problem text says why the section failed to read.
  ASSERT_EQ(section.state, MasterPasswordSection::State::kPresent) << section.problem;
  EXPECT_EQ(section.sealed.iterations, kFewIterations);
  EXPECT_EQ(section.sealed.sealed.size(), kKey.size() + kTagBytes);
  // A default that no stored value equals shows that the plain entry is gone.
  EXPECT_EQ(settings_.ReadSetting("配置", "密钥", "<none>"), "<none>");
  EXPECT_EQ(settings_.ReadSetting("配置", "颜色1"), "255");
  EXPECT_EQ(settings_.ReadSetting("RDP", "窗口模式"), "1");
  const OpenedDataKey opened = OpenStored("主密码 1");
  ASSERT_EQ(opened.status, OpenedDataKey::Status::kOpened);
  EXPECT_EQ(opened.key, kKey);
  // A password differing in one character is refused.
  EXPECT_EQ(OpenStored("主密码 2").status, OpenedDataKey::Status::kRefused);
  // A count of 1 shows that one Set seals the key once.
  EXPECT_EQ(wrap_.seals, 1);
}

// Changing to the same password still reseals, and salt, nonce and sealed bytes all differ, so
// each sealing draws its own salt and nonce.
TEST_F(MasterPasswordTest, EachSealingHasItsOwnSaltAndNonce) {
  Set("pw");
  const SealedDataKey first = Section().sealed;
  ASSERT_EQ(ChangeMasterPassword(store_, "pw", "pw"), MasterPasswordOutcome::kDone);
  const SealedDataKey second = Section().sealed;
  EXPECT_NE(first.salt, second.salt);
  EXPECT_NE(first.nonce, second.nonce);
  EXPECT_NE(first.sealed, second.sealed);
}

TEST_F(MasterPasswordTest, SettingIsRefusedWhereItCannotBeDoneAndLeavesTheFile) {
  const std::string before = Content();
  EXPECT_EQ(SetMasterPassword(store_, kKey, ""), MasterPasswordOutcome::kEmptyPassword);
  // An empty data key is refused before the password is used.
  EXPECT_EQ(SetMasterPassword(store_, "", "pw"), MasterPasswordOutcome::kNoDataKey);
  // The fail flag makes sealing fail, giving kCryptoFailed with no write.
  wrap_.fail = true;
  EXPECT_EQ(SetMasterPassword(store_, kKey, "pw"), MasterPasswordOutcome::kCryptoFailed);
  EXPECT_EQ(Content(), before);
  wrap_.fail = false;

  Set("pw");
  const std::string set = Content();
  // A second Set while a section exists is refused rather than resealing.
  EXPECT_EQ(SetMasterPassword(store_, kKey, "other"), MasterPasswordOutcome::kAlreadySet);
  EXPECT_EQ(Content(), set);

  // A two-digit salt damages the section, and SetMasterPassword then reports kDamaged instead of
  // writing over it.
  ASSERT_TRUE(settings_.WriteSetting("主密码", "盐值", "00"));
  const std::string damaged = Content();
  EXPECT_EQ(SetMasterPassword(store_, kKey, "pw"), MasterPasswordOutcome::kDamaged);
  EXPECT_EQ(Content(), damaged);
}

TEST_F(MasterPasswordTest, ChangingSealsTheSameKeyUnderTheNewPasswordOnly) {
  Set("old");
  const std::string before = Content();
  // A wrong old password and an empty new one are both refused before anything is written.
  EXPECT_EQ(ChangeMasterPassword(store_, "wrong", "new"), MasterPasswordOutcome::kWrongPassword);
  EXPECT_EQ(ChangeMasterPassword(store_, "old", ""), MasterPasswordOutcome::kEmptyPassword);
  EXPECT_EQ(Content(), before);

  ASSERT_EQ(ChangeMasterPassword(store_, "old", "new"), MasterPasswordOutcome::kDone);
  EXPECT_EQ(OpenStored("old").status, OpenedDataKey::Status::kRefused);
  const OpenedDataKey opened = OpenStored("new");
  ASSERT_EQ(opened.status, OpenedDataKey::Status::kOpened);
  EXPECT_EQ(opened.key, kKey);
  EXPECT_EQ(settings_.ReadSetting("配置", "密钥", "<none>"), "<none>");
}

TEST_F(MasterPasswordTest, TurningOffWritesTheKeyInItsOldFormAndTakesOutTheSection) {
  // Read before Set, so the plain form written back can be compared with the original.
  const std::string plain_form = settings_.ReadSetting("配置", "密钥");
  Set("pw");
  const std::string before = Content();
  EXPECT_EQ(TurnOffMasterPassword(store_, "wrong", kPhrase), MasterPasswordOutcome::kWrongPassword);
  EXPECT_EQ(Content(), before);

  ASSERT_EQ(TurnOffMasterPassword(store_, "pw", kPhrase), MasterPasswordOutcome::kDone);
  EXPECT_EQ(settings_.ReadSetting("配置", "密钥"), plain_form);
  EXPECT_EQ(Section().state, MasterPasswordSection::State::kAbsent);
  // Checked on the raw bytes, so a header left behind with no entries is also caught.
  EXPECT_EQ(Content().find("[\xD6\xF7\xC3\xDC\xC2\xEB]"), std::string::npos)
      << "the header [主密码] is gone too";
  // Reading the key back from the plain form with kPhrase gives kKey and no failed check.
  const DataKeyResult established = EstablishDataKey(settings_, kPhrase);
  EXPECT_EQ(established.key, kKey);
  EXPECT_FALSE(established.stored_key_failed_check);
  // With the section gone, turning off again and changing both report kNotSet.
  EXPECT_EQ(TurnOffMasterPassword(store_, "pw", kPhrase), MasterPasswordOutcome::kNotSet);
  EXPECT_EQ(ChangeMasterPassword(store_, "pw", "new"), MasterPasswordOutcome::kNotSet);
}

TEST_F(MasterPasswordTest, ADamagedSectionIsNeitherChangedNorTurnedOff) {
  Set("pw");
  // A non-numeric iteration count damages the section.
  ASSERT_TRUE(settings_.WriteSetting("主密码", "迭代次数", "many"));
  const std::string before = Content();
  EXPECT_EQ(ChangeMasterPassword(store_, "pw", "new"), MasterPasswordOutcome::kDamaged);
  EXPECT_EQ(TurnOffMasterPassword(store_, "pw", kPhrase), MasterPasswordOutcome::kDamaged);
  EXPECT_EQ(Content(), before);
  // No opens shows that both calls stop on the damaged section before trying the password.
  EXPECT_EQ(wrap_.opens, 0);
}

TEST_F(MasterPasswordTest, ASettingsFileThatCannotBeWrittenIsToldAndKeepsItsBytes) {
  Set("pw");
  const std::string before = Content();
  namespace fs = std::filesystem;
  const auto write_bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // With every write bit removed, both calls fail to write. Their outcomes are kept and the bit
  // restored before any check runs.
  fs::permissions(settings_.path(), write_bits, fs::perm_options::remove);
  const MasterPasswordOutcome change = ChangeMasterPassword(store_, "pw", "new");
  const MasterPasswordOutcome off = TurnOffMasterPassword(store_, "pw", kPhrase);
  fs::permissions(settings_.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(change, MasterPasswordOutcome::kNotWritten);
  EXPECT_EQ(off, MasterPasswordOutcome::kNotWritten);
  EXPECT_EQ(Content(), before);
}

TEST_F(MasterPasswordTest, SettingAndChangingRemoveTheVersionsThatHoldTheKey) {
  // A version kept before the key was ever stored, and one that holds it in clear.
  const std::filesystem::path folder = BackupFolder(directory_.path());
  std::filesystem::create_directories(folder);
  const std::filesystem::path keyless = folder / "config.ini.20240101-000000-000";
  ASSERT_TRUE(WriteFileAtomically(keyless, "[RDP]\r\n窗口模式=1\r\n"));
  // This save keeps a backup version holding the plain key, so the list has a key version and the
  // keyless one.
  ASSERT_TRUE(settings_.WriteSetting("RDP", "剪贴板", "0"));
  const auto versions = [this] {
    std::vector<std::string> held;
    for (const BackupVersion& version : ListVersions(directory_.path(), "config.ini")) {
      const std::string bytes = ReadWholeFile(version.path).value_or("");
      held.push_back(HoldsDataKey(bytes) ? "key" : "none");
    }
    return held;
  };
  // ListVersions gives the key-holding version before the keyless one.
  ASSERT_EQ(versions(), (std::vector<std::string>{"key", "none"}));

  Set("pw");
  // Setting removes the version that holds the key and keeps the keyless one.
  EXPECT_EQ(versions(), std::vector<std::string>{"none"});
  ASSERT_TRUE(settings_.WriteSetting("RDP", "剪贴板", "1"));
  // The sealed section counts as holding the key, so the version from this save is listed as
  // "key".
  EXPECT_EQ(versions(), (std::vector<std::string>{"key", "none"})) << "a later save keeps one";
  ASSERT_EQ(ChangeMasterPassword(store_, "pw", "new"), MasterPasswordOutcome::kDone);
  EXPECT_EQ(versions(), std::vector<std::string>{"none"});
  // Only versions holding the key are deleted; the keyless file is still there.
  EXPECT_TRUE(std::filesystem::exists(keyless));
}

// A nonempty 密钥 under 配置, or a 主密码 section with 密钥密文 or 盐值, counts as the key. An empty 密钥, a 密钥
// under another section, and empty text do not.
TEST(KeyVersionsTest, TheKeyInEitherFormIsFound) {
  EXPECT_TRUE(HoldsDataKey("[\xC5\xE4\xD6\xC3]\r\n\xC3\xDC\xD4\xBF=6C6D\r\n"));  // 配置 密钥
  EXPECT_TRUE(HoldsDataKey("\xEF\xBB\xBF[主密码]\r\n密钥密文=00\r\n"));
  EXPECT_TRUE(HoldsDataKey("\xEF\xBB\xBF[主密码]\r\n盐值=00\r\n"));
  EXPECT_FALSE(HoldsDataKey("\xEF\xBB\xBF[配置]\r\n密钥=\r\n颜色1=0\r\n"));
  EXPECT_FALSE(HoldsDataKey("\xEF\xBB\xBF[RDP]\r\n密钥=6C6D\r\n"));
  EXPECT_FALSE(HoldsDataKey(""));
}

TEST_F(MasterPasswordTest, ANewPasswordMustBeGivenTwiceAlikeAndNotEmpty) {
  // Two empty entries give the empty-password message, while "abc" against an empty second entry
  // gives the mismatch message; an empty result means the pair is accepted.
  EXPECT_EQ(NewPasswordProblem("", ""), "主密码不能为空");
  EXPECT_EQ(NewPasswordProblem("abc", "abd"), "两次输入的主密码不一致");
  EXPECT_EQ(NewPasswordProblem("abc", ""), "两次输入的主密码不一致");
  EXPECT_EQ(NewPasswordProblem("密码", "密码"), "");
}

TEST(MasterPasswordUnlockTest, ThreeWrongTriesEndTheAsking) {
  StandInKeyWrap wrap;
  SealedDataKey sealed;
  sealed.iterations = kFewIterations;
  // iterations is set before sealed is handed to Seal, and the key is sealed with "right" through
  // the wrap directly.
  sealed.sealed = wrap.Seal("right", sealed, kKey);

  MasterPasswordUnlock unlock(wrap, sealed);
  MasterPasswordUnlock::Step step = unlock.Try("wrong 1");
  EXPECT_EQ(step.result, MasterPasswordUnlock::Step::Result::kWrong);
  // The message counts down the tries left.
  EXPECT_EQ(step.message, "主密码错误，还可以再试 2 次");
  EXPECT_TRUE(step.key.empty());
  step = unlock.Try("wrong 2");
  EXPECT_EQ(step.result, MasterPasswordUnlock::Step::Result::kWrong);
  EXPECT_EQ(step.message, "主密码错误，还可以再试 1 次");
  step = unlock.Try("wrong 3");
  EXPECT_EQ(step.result, MasterPasswordUnlock::Step::Result::kNoMore);
  EXPECT_EQ(step.message, "主密码连续三次错误，程序将退出");
  // After kNoMore a further try is refused without opening, as the open count of 3 shows.
  EXPECT_EQ(unlock.Try("right").result, MasterPasswordUnlock::Step::Result::kNoMore)
      << "no fourth try";
  EXPECT_EQ(wrap.opens, 3);
}

TEST(MasterPasswordUnlockTest, TheRightPasswordOpensTheKeyAfterWrongOnes) {
  StandInKeyWrap wrap;
  SealedDataKey sealed;
  sealed.iterations = kFewIterations;
  sealed.sealed = wrap.Seal("right", sealed, kKey);
  MasterPasswordUnlock unlock(wrap, sealed);
  // Comparison is exact: a change of case or a trailing space is wrong.
  EXPECT_EQ(unlock.Try("Right").result, MasterPasswordUnlock::Step::Result::kWrong);
  EXPECT_EQ(unlock.Try("right ").result, MasterPasswordUnlock::Step::Result::kWrong);
  const MasterPasswordUnlock::Step step = unlock.Try("right");
  EXPECT_EQ(step.result, MasterPasswordUnlock::Step::Result::kOpened);
  EXPECT_EQ(step.key, kKey);

  // A failing wrap gives kFailed, kept apart from a wrong password.
  wrap.fail = true;
  MasterPasswordUnlock failing(wrap, sealed);
  EXPECT_EQ(failing.Try("right").result, MasterPasswordUnlock::Step::Result::kFailed);
}

TEST(MasterPasswordUnlockTest, ADamagedSectionMessageSaysWhatAndThatNothingIsWritten) {
  const std::string message = DamagedSectionMessage("\"盐值\"应为 32 位十六进制数");
  // rfind from position 0 returning 0 checks that the message starts with this text.
  EXPECT_EQ(message.rfind("主密码数据已损坏", 0), 0u);
  EXPECT_NE(message.find("盐值"), std::string::npos);
  EXPECT_NE(message.find("程序将退出"), std::string::npos);
  EXPECT_NE(message.find("未写入任何文件"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
