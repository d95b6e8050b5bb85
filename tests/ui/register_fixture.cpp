/*
 * Sets up the program directory and then drives and inspects the running program. Start writes
 * config.ini with the encoded data key, then group "g" and the account file with password fields
 * enciphered under kDataKey, and only then starts RunningProgram, so the program loads that data.
 * The other helpers reach the program through running_, so Start must come first. Commands reach
 * the main window as WM_COMMAND messages, and the Stored readers load the files afresh from disk.
 */
#include "ui/register_fixture.h"

#include <commctrl.h>

#include "app/resource.h"
#include "store/data_key.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/settings_file.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {

void RegisterTest::Start(const std::vector<std::vector<std::string>>& servers,
                         const std::vector<std::vector<std::string>>& accounts,
                         const RunningProgram::Prepare& prepare) {
  const SettingsFile settings(directory_.path() / "config.ini");
  settings.WriteSetting("配置", "密钥", EncodeKeyText(kDataKey, kDefaultPassPhrase));
  // Works on copies, so the callers' records keep their clear passwords for later comparisons.
  std::vector<std::vector<std::string>> stored_servers = servers;
  for (auto& server : stored_servers) {
    // Each server record passed here needs at least four fields, and each account record at least
    // two.
    server[3] = EncryptField(server[3], kDataKey);
  }
  WriteGroup(directory_.path(), "g", stored_servers);
  std::vector<std::vector<std::string>> stored_accounts = accounts;
  for (auto& account : stored_accounts) {
    account[1] = EncryptField(account[1], kDataKey);
  }
  WriteAccounts(directory_.path(), stored_accounts);
  running_ = std::make_unique<RunningProgram>(directory_.path(), kToday, prepare);
  // Ends the test here unless the program recovered the same key from config.ini.
  ASSERT_EQ(running_->program().data_key, kDataKey);
}

void RegisterTest::Focus(HWND list) {
  running_->window().ShowPage(list == ServerList() ? kServerPage : kAccountPage);
  // Retried in PumpUntil until the list really holds the keyboard focus.
  ASSERT_TRUE(PumpUntil([&] {
    SetForegroundWindow(running_->hwnd());
    SetFocus(list);
    return GetFocus() == list;
  }));
}

void RegisterTest::Command(UINT id) {
  // A high word of 0 marks a menu command, and an lParam of 0 means no control sent it.
  SendMessageW(running_->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void RegisterTest::CommandWithDialog(UINT id, const std::wstring& title,
                                     std::vector<DialogScript::Step> steps) {
  // Created before the command is sent, because SendMessageW does not return while the modal
  // window stays open.
  DialogScript script(title, std::move(steps));
  Command(id);
  EXPECT_TRUE(script.finished()) << "no window " << Narrow(title);
  closed_by_script_ = script.closed_by_script();
}

void RegisterTest::Select(HWND list, int row) {
  // Index -1 applies the change to every row, clearing all selection and focus before row is
  // marked.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row >= 0) {
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

HWND RegisterTest::ServerList() const {
  return GetDlgItem(running_->hwnd(), IDC_SERVER_LIST);
}

HWND RegisterTest::AccountList() const {
  return GetDlgItem(running_->hwnd(), IDC_ACCOUNT_LIST);
}

std::string RegisterTest::GroupBytes() const {
  // A missing file reads as "missing", so comparisons still run and fail instead of throwing.
  return ReadWholeFile(directory_.path() / PathFromUtf8("g.分组")).value_or("missing");
}

std::string RegisterTest::AccountBytes() const {
  return ReadWholeFile(directory_.path() / PathFromUtf8("账号.数据")).value_or("missing");
}

JsonDocument RegisterTest::StoredServers() const {
  // A fresh AccountDocument reads the file on disk, not the running program's memory.
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadServerGroup("g");
  return reader.servers();
}

JsonDocument RegisterTest::StoredAccounts() const {
  AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
  reader.LoadAccountDocument();
  return reader.accounts();
}

std::string RegisterTest::MainBalloon() const {
  return BalloonText(running_->hwnd());
}

std::string DialogText(HWND dialog, int id) {
  return WindowText(GetDlgItem(dialog, id));
}

std::string Clipboard() {
  std::string text = "(none)";
  if (OpenClipboard(nullptr)) {
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      // Converts while the handle is locked. Any step that fails leaves "(none)".
      if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
        text = Narrow(wide);
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
  }
  return text;
}

}  // namespace tarnwick::test
