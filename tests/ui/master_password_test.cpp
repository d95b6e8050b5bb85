// The master password through the real windows: set, changed and turned off in 功能设置,
// asked for at start-up by the window "主密码", and the runs that end there.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "app/resource.h"
#include "store/backup_versions.h"
#include "store/data_key.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/key_wrap_win.h"
#include "store/master_password.h"
#include "store/pass_phrase.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// One server and one account are enough: the tests only check that the encrypted registers stay
// byte for byte the same and that the server's password still deciphers to "server-pw".
const std::vector<std::vector<std::string>> kServers = {
    {"10.0.0.1", "3389", "admin", "server-pw", "一号"}};
const std::vector<std::vector<std::string>> kAccounts = {{"mail", "account-pw"}};

// The step builders capture id and text by value, so the steps outlive the call. ReadNote keeps
// only the pointer, which must stay valid until the script has run.
DialogScript::Step Type(int id, std::wstring text) {
  return [id, text](HWND dialog) { TypeText(dialog, id, text); };
}
DialogScript::Step Press(int id) {
  return [id](HWND dialog) { Click(dialog, id); };
}
DialogScript::Step ReadNote(std::string* note) {
  return [note](HWND dialog) { *note = DialogText(dialog, IDC_MASTER_PASSWORD_NOTE); };
}

bool Enabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class MasterPasswordWindowTest : public RegisterTest {
 protected:
  SettingsFile Settings() const { return SettingsFile(directory_.path() / "config.ini"); }

  // Every file under the program directory, the backups included, with its bytes.
  std::map<std::string, std::string> AllFiles() const {
    // Keyed by the path relative to the program directory, so comparing two maps shows any file a
    // run wrote, added or removed. A file that cannot be read counts as "<unreadable>".
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_.path())) {
      if (entry.is_regular_file()) {
        files[PathToUtf8(entry.path().lexically_relative(directory_.path()))] =
            ReadWholeFile(entry.path()).value_or("<unreadable>");
      }
    }
    return files;
  }
  // Group and account bytes joined. Comparing them before and after shows that setting, changing
  // or turning off the master password leaves the registers themselves untouched.
  std::string Registers() const { return GroupBytes() + AccountBytes(); }
  // The versions of config.ini in 备份 whose key is stored as with: the plain form when
  // sealed is empty, else that sealed key.
  int VersionsWithKey(const std::string& sealed = {}) const {
    int count = 0;
    for (const BackupVersion& version : ListVersions(directory_.path(), "config.ini")) {
      const SettingsFile kept(version.path);
      // With sealed empty, a version counts when its 配置/密钥 is non-empty. With sealed given, it
      // counts only when 主密码/密钥密文 matches it exactly.
      count += (sealed.empty() ? !kept.ReadSetting("配置", "密钥").empty()
                               : kept.ReadSetting("主密码", "密钥密文") == sealed)
                   ? 1
                   : 0;
    }
    return count;
  }

  // Writes the registers with the test's data key, then seals the key under password
  // (with few iterations: the start-up reads whatever count is stored).
  void PrepareWithMasterPassword(std::string_view password) {
    Start(kServers, kAccounts);
    // The running program is ended first, so the master password is written while the program is
    // not running and the next start reads it.
    running_.reset();
    const SettingsFile settings = Settings();
    const SystemKeyWrap wrap;
    ASSERT_EQ(SetMasterPassword(MasterPasswordStore{settings, wrap, 1000}, kDataKey, password),
              MasterPasswordOutcome::kDone);
  }

  // Opens 功能设置 and runs step in it; the window is closed after the step.
  void InSettings(const std::function<void(HWND)>& step) {
    // The inner step is wrapped so that IDCANCEL is posted after it, closing 功能设置 once the step is
    // done.
    DialogScript script(L"功能设置", {[step](HWND dialog) {
                          step(dialog);
                          PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                        }});
    Click(running_->hwnd(), IDC_SETTINGS);
    EXPECT_TRUE(script.finished()) << "no window 功能设置";
  }

  // Clicks a button of the settings window that opens the window titled title, whose
  // steps run; true when they all ran.
  static bool ThroughWindow(HWND settings, int button, const std::wstring& title,
                            std::vector<DialogScript::Step> steps) {
    // The script is armed before the click, since the window opens inside it.
    DialogScript script(title, std::move(steps));
    Click(settings, button);
    return script.finished();
  }

  // Starts the program with the prompt's steps armed.
  void StartAsked(std::vector<DialogScript::Step> steps, bool* asked) {
    // Armed before the program is built, because the prompt comes up while RunningProgram starts.
    DialogScript prompt(L"主密码", std::move(steps));
    running_ = std::make_unique<RunningProgram>(directory_.path());
    *asked = prompt.finished();
  }

  // Deciphers the first stored server's 密码 with the data key the running program holds. This shows
  // that the key it unlocked is the one the registers were written with.
  std::string ServerPasswordDeciphered() const {
    return DecryptField(StoredServers().ElementMemberTexts("", "密码").at(0),
                        running_->program().data_key);
  }
};

TEST_F(MasterPasswordWindowTest, SetAskedAtStartChangedAndTurnedOffWithTheRegistersUntouched) {
  Start(kServers, kAccounts);
  const std::string registers = Registers();
  const std::string plain_key_form = Settings().ReadSetting("配置", "密钥");
  ASSERT_EQ(plain_key_form, EncodeKeyText(kDataKey, kDefaultPassPhrase));
  // Writing a setting leaves a version of config.ini in 备份 that still holds the plain key, so
  // setting the password must be seen to clear the backups too.
  Settings().WriteSetting("RDP", "剪贴板", "0");
  ASSERT_EQ(VersionsWithKey(), 1) << "a version holds the key in its plain form";

  std::string state_before;
  std::string state_after;
  std::string mismatch_note;
  std::string off_label;
  std::string warning;
  bool set_ran = false;
  // Indexed as set, change, off.
  bool buttons_before[3] = {};
  bool buttons_after[3] = {};
  InSettings([&](HWND settings) {
    state_before = DialogText(settings, IDC_MASTER_PASSWORD_STATE);
    buttons_before[0] = Enabled(settings, IDC_MASTER_PASSWORD_SET);
    buttons_before[1] = Enabled(settings, IDC_MASTER_PASSWORD_CHANGE);
    buttons_before[2] = Enabled(settings, IDC_MASTER_PASSWORD_OFF);
    off_label = DialogText(settings, IDC_MASTER_PASSWORD_OFF);
    // A repeat that differs is refused with a note and the window stays open. The repeat is then
    // corrected and OK is pressed again.
    set_ran = ThroughWindow(
        settings, IDC_MASTER_PASSWORD_SET, L"设置主密码",
        {[&warning](HWND set) { warning = DialogText(set, IDC_MASTER_PASSWORD_WARNING); },
         Type(IDC_MASTER_PASSWORD_NEW, L"开门 1"), Type(IDC_MASTER_PASSWORD_REPEAT, L"开门 2"),
         Press(IDOK), ReadNote(&mismatch_note), Type(IDC_MASTER_PASSWORD_REPEAT, L"开门 1"),
         Press(IDOK)});
    state_after = DialogText(settings, IDC_MASTER_PASSWORD_STATE);
    buttons_after[0] = Enabled(settings, IDC_MASTER_PASSWORD_SET);
    buttons_after[1] = Enabled(settings, IDC_MASTER_PASSWORD_CHANGE);
    buttons_after[2] = Enabled(settings, IDC_MASTER_PASSWORD_OFF);
  });
  EXPECT_TRUE(set_ran);
  EXPECT_EQ(state_before, "未设置：数据密钥未加密保存");
  EXPECT_TRUE(buttons_before[0]);
  EXPECT_FALSE(buttons_before[1] || buttons_before[2]);
  EXPECT_EQ(off_label, "关闭主密码");
  EXPECT_EQ(warning, "注意：主密码忘记后无法找回，已保存的密码将全部丢失。");
  EXPECT_EQ(mismatch_note, "两次输入的主密码不一致");
  EXPECT_EQ(state_after, "已设置：启动时需输入主密码");
  EXPECT_FALSE(buttons_after[0]);
  EXPECT_TRUE(buttons_after[1] && buttons_after[2]);

  const SettingsFile settings = Settings();
  // The plain key is gone from 配置 once the password is set.
  EXPECT_EQ(settings.ReadSetting("配置", "密钥", "<none>"), "<none>");
  // Set through the window, the stored count is at least 600000; only PrepareWithMasterPassword
  // stores fewer.
  EXPECT_GE(std::stoll(settings.ReadSetting("主密码", "迭代次数", "0")), 600000);
  EXPECT_EQ(settings.ReadSetting("主密码", "盐值").size(), 32u);
  EXPECT_EQ(settings.ReadSetting("主密码", "随机数").size(), 24u);
  EXPECT_EQ(settings.ReadSetting("主密码", "密钥密文").size(), 2 * (40u + 16u));
  EXPECT_EQ(VersionsWithKey(), 0);
  // Kept to show later that, after a change, no backup still holds the key sealed under the old
  // password.
  const std::string first_sealed = settings.ReadSetting("主密码", "密钥密文");
  EXPECT_EQ(Registers(), registers);
  running_.reset();

  // The next start asks; a wrong password is told and asked again.
  std::string wrong_note;
  bool asked = false;
  // The first try is wrong and leaves two more. The second is sent with Enter instead of the OK
  // button.
  StartAsked(
      {Type(IDC_MASTER_PASSWORD_TEXT, L"开门"), Press(IDOK), ReadNote(&wrong_note),
       Type(IDC_MASTER_PASSWORD_TEXT, L"开门 1"), [](HWND dialog) { PostKey(dialog, VK_RETURN); }},
      &asked);
  EXPECT_TRUE(asked);
  EXPECT_EQ(wrong_note, "主密码错误，还可以再试 2 次");
  ASSERT_NE(running_->hwnd(), nullptr);
  EXPECT_EQ(running_->program().data_key, kDataKey);
  EXPECT_EQ(ServerPasswordDeciphered(), "server-pw");
  EXPECT_EQ(ListRows(ServerList()), 1);

  // Changing asks for the old password first.
  std::string old_wrong_note;
  bool change_ran = false;
  // A wrong old password is refused with a note that, unlike at start-up, counts no tries left.
  InSettings([&](HWND dialog) {
    change_ran = ThroughWindow(
        dialog, IDC_MASTER_PASSWORD_CHANGE, L"更改主密码",
        {Type(IDC_MASTER_PASSWORD_OLD, L"不对"), Type(IDC_MASTER_PASSWORD_NEW, L"新门"),
         Type(IDC_MASTER_PASSWORD_REPEAT, L"新门"), Press(IDOK), ReadNote(&old_wrong_note),
         Type(IDC_MASTER_PASSWORD_OLD, L"开门 1"), Press(IDOK)});
  });
  EXPECT_TRUE(change_ran);
  EXPECT_EQ(old_wrong_note, "主密码错误");
  EXPECT_GE(std::stoll(Settings().ReadSetting("主密码", "迭代次数", "0")), 600000);
  EXPECT_EQ(VersionsWithKey(first_sealed), 0) << "none holds the key under the old password";
  EXPECT_EQ(VersionsWithKey(), 0);
  EXPECT_EQ(Registers(), registers);
  running_.reset();

  StartAsked({Type(IDC_MASTER_PASSWORD_TEXT, L"新门"), Press(IDOK)}, &asked);
  EXPECT_TRUE(asked);
  ASSERT_NE(running_->hwnd(), nullptr);
  EXPECT_EQ(running_->program().data_key, kDataKey);

  // Turning off asks for the password and puts the key back in its old form.
  std::string off_wrong_note;
  std::string state_off;
  bool off_ran = false;
  // The old password 开门 1 no longer opens; only 新门 does.
  InSettings([&](HWND dialog) {
    off_ran = ThroughWindow(
        dialog, IDC_MASTER_PASSWORD_OFF, L"关闭主密码",
        {Type(IDC_MASTER_PASSWORD_TEXT, L"开门 1"), Press(IDOK), ReadNote(&off_wrong_note),
         Type(IDC_MASTER_PASSWORD_TEXT, L"新门"), Press(IDOK)});
    state_off = DialogText(dialog, IDC_MASTER_PASSWORD_STATE);
  });
  EXPECT_TRUE(off_ran);
  EXPECT_EQ(off_wrong_note, "主密码错误");
  EXPECT_EQ(state_off, "未设置：数据密钥未加密保存");
  // The key is stored again exactly as it was before the password was set, and the 主密码 section's
  // salt is gone.
  EXPECT_EQ(Settings().ReadSetting("配置", "密钥"), plain_key_form);
  EXPECT_EQ(Settings().ReadSetting("主密码", "盐值", "<none>"), "<none>");
  EXPECT_EQ(Registers(), registers);
  running_.reset();

  // No steps: with no master password the prompt must not appear at all.
  StartAsked({}, &asked);
  EXPECT_FALSE(asked) << "no master password is asked for any more";
  EXPECT_EQ(running_->program().data_key, kDataKey);
  EXPECT_EQ(Registers(), registers);
}

TEST_F(MasterPasswordWindowTest, ThreeWrongPasswordsEndTheRunWithNothingWritten) {
  PrepareWithMasterPassword("right");
  const auto files = AllFiles();
  std::future<std::string> told;
  std::string notes[2];
  bool asked = false;
  // The tries differ from "right" by a letter's case and by a trailing space, so both count as
  // wrong.
  StartAsked({Type(IDC_MASTER_PASSWORD_TEXT, L"wrong"), Press(IDOK), ReadNote(&notes[0]),
              Type(IDC_MASTER_PASSWORD_TEXT, L"Right"), Press(IDOK), ReadNote(&notes[1]),
              [&told](HWND dialog) {
                // Armed inside the last step, before its click, because the closing message box
                // opens within that click.
                told = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
                TypeText(dialog, IDC_MASTER_PASSWORD_TEXT, L"right ");
                Click(dialog, IDOK);
              }},
             &asked);
  EXPECT_TRUE(asked);
  EXPECT_EQ(notes[0], "主密码错误，还可以再试 2 次");
  EXPECT_EQ(notes[1], "主密码错误，还可以再试 1 次");
  ASSERT_TRUE(told.valid());
  EXPECT_EQ(told.get(), "主密码连续三次错误，程序将退出");
  EXPECT_EQ(running_->hwnd(), nullptr) << "the run ended";
  running_.reset();
  // After the third wrong try the run ends without writing any file, backups included.
  EXPECT_EQ(AllFiles(), files);
}

TEST_F(MasterPasswordWindowTest, EscEndsTheRunWithNothingWritten) {
  PrepareWithMasterPassword("right");
  const auto files = AllFiles();
  bool asked = false;
  // Esc on the prompt ends the run as three wrong tries do, with no file written.
  StartAsked(
      {Type(IDC_MASTER_PASSWORD_TEXT, L"righ"), [](HWND dialog) { PostKey(dialog, VK_ESCAPE); }},
      &asked);
  EXPECT_TRUE(asked);
  EXPECT_EQ(running_->hwnd(), nullptr);
  running_.reset();
  EXPECT_EQ(AllFiles(), files);
}

TEST_F(MasterPasswordWindowTest, ADamagedSectionIsToldAndNothingIsWritten) {
  PrepareWithMasterPassword("right");
  // Replacing 随机数 with a shorter value must be reported as damage before any password is asked.
  ASSERT_TRUE(Settings().WriteSetting("主密码", "随机数", "00112233"));
  const auto files = AllFiles();
  // Armed before the start, since the message box shows while the program is being built.
  std::future<std::string> told = WhenWindowAppears(L"Tarnwick", ReadMessageBoxAndConfirm);
  bool asked = false;
  StartAsked({}, &asked);
  const std::string message = told.get();
  // The message starts with the damage notice, names the damaged field and says the run ends.
  EXPECT_EQ(message.rfind("主密码数据已损坏", 0), 0u) << message;
  EXPECT_NE(message.find("随机数"), std::string::npos) << message;
  EXPECT_NE(message.find("程序将退出"), std::string::npos) << message;
  EXPECT_FALSE(asked);
  EXPECT_EQ(running_->hwnd(), nullptr);
  running_.reset();
  EXPECT_EQ(AllFiles(), files);
}

}  // namespace
}  // namespace tarnwick::test
