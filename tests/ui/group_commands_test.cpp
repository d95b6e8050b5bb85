// The group commands of the server menu through the real windows: a rename and a delete,
// each with the files and the group selector read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

class GroupCommandsTest : public RegisterTest {
 protected:
  // Reads the selector's shown text into a 64-character buffer, so a longer group name would come
  // back cut short.
  std::string GroupOnShow() const {
    wchar_t text[64] = {};
    GetDlgItemTextW(running_->hwnd(), IDC_GROUP_SELECTOR, text, 64);
    return Narrow(text);
  }
  // Group files sit in the scratch directory, named after the group with the 分组 extension, as the
  // checks below expect.
  bool GroupFileExists(std::string_view group) const {
    return std::filesystem::exists(directory_.path() / PathFromUtf8(std::string(group) + ".分组"));
  }
};

TEST_F(GroupCommandsTest, ARenamedGroupKeepsItsServersAndStaysOnShow) {
  Start({{"10.0.0.1", "3389", "u", "p", "web", "", "", ""}});
  const std::string bytes = GroupBytes();
  CommandWithDialog(IDM_RENAME_GROUP, L"重命名分组", {[](HWND dialog) {
                      TypeText(dialog, IDC_INPUT_TEXT, L"东京");
                      Click(dialog, IDOK);
                    }});
  // The test expects the started servers to live in group g; after the rename that file is gone
  // and the new file holds its bytes unchanged.
  EXPECT_FALSE(GroupFileExists("g"));
  EXPECT_EQ(ReadWholeFile(directory_.path() / PathFromUtf8("东京.分组")), bytes);
  EXPECT_EQ(GroupOnShow(), "东京");
  EXPECT_EQ(ListRows(ServerList()), 1);
}

TEST_F(GroupCommandsTest, ADeletedGroupIsAskedForKeptInTheBackupsAndGone) {
  Start({{"10.0.0.1", "3389", "u", "p", "web", "", "", ""}});
  const std::string bytes = GroupBytes();
  // No is answered first and Yes second on the same group, so the first call must leave the file
  // in place for the second one to delete.
  CommandWithDialog(IDM_DELETE_GROUP, L"删除分组", {[](HWND dialog) { Click(dialog, IDNO); }});
  EXPECT_TRUE(GroupFileExists("g")) << "No keeps the group";
  CommandWithDialog(IDM_DELETE_GROUP, L"删除分组", {[](HWND dialog) { Click(dialog, IDYES); }});
  EXPECT_FALSE(GroupFileExists("g"));
  // The first listed backup version of g.分组 must hold the bytes the group had before it was
  // deleted.
  const std::vector<BackupVersion> versions = ListVersions(directory_.path(), "g.分组");
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(ReadWholeFile(versions.front().path), bytes);
  // With its only group gone, the selector shows nothing and the list is empty.
  EXPECT_EQ(GroupOnShow(), "");
  EXPECT_EQ(ListRows(ServerList()), 0);
}

}  // namespace
}  // namespace tarnwick::test
