/*
 * Tests ListVersionRows, which lists the saved versions of a register file newest first, each
 * compared with the file as it is now, together with the formatted summaries of those comparisons.
 * The fixture saves accounts through documents_, and the first test shows three saves leaving two
 * versions. The current file is then removed and replaced by a directory to show the missing and
 * unreadable cases.
 */
#include "store/version_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"

namespace tarnwick {
namespace {

const std::string kPassPhrase(kDefaultPassPhrase);

class VersionRowsTest : public ::testing::Test {
 protected:
  void SaveAccounts(std::string_view json) {
    // Replaces the accounts register with the parsed records before saving.
    documents_.accounts().Parse(json);
    ASSERT_TRUE(documents_.SaveAccountDocument());
  }
  // Each row as "<records> <summary>".
  std::vector<std::string> Rows(std::string_view file_name) const {
    std::vector<std::string> rows;
    // Each row is its version's record count followed by the formatted summary.
    for (const VersionRow& row : ListVersionRows(directory_.path(), file_name, kPassPhrase)) {
      rows.push_back(std::to_string(row.comparison.version_records) + " " +
                     FormatVersionSummary(row.comparison.summary));
    }
    return rows;
  }

  ScratchDirectory directory_;
  AccountDocument documents_{directory_.path(), kPassPhrase};
};

TEST_F(VersionRowsTest, EachVersionNewestFirstIsComparedWithTheFileAsItIsNow) {
  SaveAccounts(R"([{"账号":"甲"}])");
  SaveAccounts(R"([{"账号":"甲"},{"账号":"乙"}])");
  SaveAccounts(R"([{"账号":"乙"}])");
  // The versions hold {甲, 乙} and {甲}, while the file now holds {乙}. Restoring the first adds 甲 (+1
  // −0), and restoring the second adds 甲 and removes 乙 (+1 −1).
  EXPECT_EQ(Rows("账号.数据"), (std::vector<std::string>{"2 +1 −0 ~0", "1 +1 −1 ~0"}));
  const std::vector<VersionRow> rows = ListVersionRows(directory_.path(), "账号.数据", kPassPhrase);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].version.name.IsNewerThan(rows[1].version.name));
  // The second row lists its two changes: the addition and the removal.
  EXPECT_EQ(rows[1].comparison.changes.size(), 2u);

  const std::filesystem::path file = documents_.AccountFilePath();
  std::filesystem::remove(file);
  // With the file gone, every record of a version counts as added.
  EXPECT_EQ(Rows("账号.数据"), (std::vector<std::string>{"2 +2 −0 ~0", "1 +1 −0 ~0"}))
      << "a missing file holds no records";
  // A directory in the file's place cannot be read, so the rows show that state instead of
  // comparing with an empty file.
  std::filesystem::create_directory(file);
  EXPECT_EQ(Rows("账号.数据"),
            (std::vector<std::string>{"2 当前文件无法读取", "1 当前文件无法读取"}))
      << "a file that cannot be read now is not taken for an empty one";
  // A file name of no register kind lists no rows.
  EXPECT_TRUE(ListVersionRows(directory_.path(), "config.ini", kPassPhrase).empty());
}

TEST_F(VersionRowsTest, AVersionThatIsNoRegisterIsShownAsUnreadable) {
  SaveAccounts(R"([{"账号":"甲"}])");
  std::filesystem::create_directories(BackupFolder(directory_.path()));
  ASSERT_TRUE(WriteFileAtomically(
      BackupFolder(directory_.path()) / PathFromUtf8("账号.数据.20240305-140709-123"), "not json"));
  EXPECT_EQ(Rows("账号.数据"), (std::vector<std::string>{"0 无法读取"}));
}

}  // namespace
}  // namespace tarnwick
