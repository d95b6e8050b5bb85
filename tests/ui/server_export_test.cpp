// The export window "导出服务器" driven through its controls, the file chosen by a stand-in
// for the system's "save as" dialog: the group on show or every group, passwords only when
// ticked (after a warning), and a file that cannot be written.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "servers/csv_servers.h"
#include "servers/server_export_win.h"
#include "servers/server_resources.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "ui/dialog_script.h"
#include "ui/ui_support.h"

namespace tarnwick::test {
namespace {

// Key used both to encrypt the stored passwords and, through the services, to let the window
// decrypt them.
const std::string kDataKey = "0123456789abcdefghij0123456789abcdefghij";

class ServerExportWindowTest : public ::testing::Test {
 protected:
  ServerExportWindowTest() {
    // Two groups with one server each, written with encrypted passwords.
    WriteGroup(directory_.path(), "东京",
               {{"1.1.1.1", "3389", "admin", EncryptField("pw1", kDataKey), "web", "", "", ""}});
    WriteGroup(directory_.path(), "大阪",
               {{"2.2.2.2", "3390", "root", EncryptField("pw2", kDataKey), "", "", "", ""}});
  }

  // Runs the window over the group "东京", the steps driving it; the file chosen is target.
  void Export(const std::filesystem::path& target, std::vector<DialogScript::Step> steps) {
    const ServerExportServices services{
        directory_.path(),
        std::string(kDefaultPassPhrase),
        kDataKey,
        "东京",
        [this](std::string_view message) { main_balloon_ = message; },
        [this, target](HWND, const std::wstring& suggested) {
          suggested_ = suggested;
          return std::optional<std::filesystem::path>(target);
        }};
    DialogScript script(L"导出服务器", std::move(steps));
    ServerExportWindow window(services);
    window.ShowModal(nullptr);
    EXPECT_TRUE(script.finished());
  }

  ImportedServers ReadBack(const std::filesystem::path& file) {
    // A file that was never written reads as empty text.
    return ReadCsvServers(ReadWholeFile(file).value_or(""));
  }

  ScratchDirectory directory_;
  std::string main_balloon_;
  std::wstring suggested_;
};

TEST_F(ServerExportWindowTest, TheGroupOnShowIsWrittenWithoutPasswords) {
  const std::filesystem::path file = directory_.path() / "out.csv";
  Export(file, {[](HWND dialog) { Click(dialog, IDOK); }});
  EXPECT_EQ(suggested_, L"东京.csv");
  const ImportedServers read = ReadBack(file);
  ASSERT_EQ(read.servers.size(), 1u);
  EXPECT_EQ(read.servers[0].address, "1.1.1.1");
  // Without the password box ticked, the password column comes back empty.
  EXPECT_EQ(read.servers[0].password, "");
  EXPECT_EQ(main_balloon_, "已导出 1 台服务器到 out.csv");
}

TEST_F(ServerExportWindowTest, EveryGroupWithPasswordsOnceTheWarningIsShown) {
  const std::filesystem::path file = directory_.path() / "all.csv";
  Export(file, {[](HWND dialog) {
           // Switches from the shown group to all groups and ticks passwords. The click that
           // follows is what brings up the warning.
           SendDlgItemMessageW(dialog, IDC_EXPORT_CURRENT, BM_SETCHECK, BST_UNCHECKED, 0);
           SendDlgItemMessageW(dialog, IDC_EXPORT_ALL, BM_SETCHECK, BST_CHECKED, 0);
           SendDlgItemMessageW(dialog, IDC_EXPORT_PASSWORDS, BM_SETCHECK, BST_CHECKED, 0);
           Click(dialog, IDC_EXPORT_PASSWORDS);
           EXPECT_EQ(BalloonText(dialog), "导出的文件中密码是明文，任何拿到这个文件的人都能看到");
           Click(dialog, IDOK);
         }});
  EXPECT_EQ(suggested_, L"全部服务器.csv");
  const ImportedServers read = ReadBack(file);
  ASSERT_EQ(read.servers.size(), 2u);
  // 大阪 comes first in the file, and both passwords come back decrypted.
  EXPECT_EQ(read.servers[0].group + " " + read.servers[0].password, "大阪 pw2");
  EXPECT_EQ(read.servers[1].group + " " + read.servers[1].password, "东京 pw1");
}

TEST_F(ServerExportWindowTest, AFileThatCannotBeWrittenIsToldAndTheWindowStays) {
  // A target inside a folder that does not exist cannot be written.
  const std::filesystem::path file = directory_.path() / "missing folder" / "out.csv";
  Export(file, {[](HWND dialog) {
           Click(dialog, IDOK);
           EXPECT_EQ(BalloonText(dialog), "导出失败，文件无法写入");
         }});
  // The failure shows only in the export window; the main window's balloon stays empty.
  EXPECT_EQ(main_balloon_, "");
}

}  // namespace
}  // namespace tarnwick::test
