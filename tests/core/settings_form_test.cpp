/*
 * Tests turning stored connection settings into a SettingsForm and saving the form back. Loading
 * from no file gives a default form, and saving it writes every default setting. Values outside
 * their range are normalised on load and written back normalised. A save that cannot write leaves
 * the file and reports failure. List column widths, sort order and picker colours round-trip
 * through the same SettingsFile.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/account_columns.h"
#include "app/list_layout.h"
#include "fixtures/default_settings.h"
#include "fixtures/scratch_directory.h"
#include "servers/server_columns.h"
#include "store/file_io.h"
#include "store/settings_form.h"

namespace tarnwick {
namespace {

class SettingsFormTest : public ::testing::Test {
 protected:
  // Each call opens a new SettingsFile on the same path, so nothing is cached between calls.
  SettingsFile Settings() const { return SettingsFile(directory_.path() / "config.ini"); }
  ScratchDirectory directory_;
};

TEST_F(SettingsFormTest, DefaultsWithoutAFileAndTheValuesClosingWrites) {
  const SettingsFile settings = Settings();
  const SettingsForm form = FormFromSettings(LoadConnectionOptions(settings));
  // Saving the default form writes every entry in kDefaultSettings but never the 配置/密钥 entry.
  EXPECT_EQ(form, SettingsForm{});
  EXPECT_TRUE(SaveSettingsForm(settings, form));
  for (const auto& setting : testing::kDefaultSettings) {
    EXPECT_EQ(settings.ReadSetting(setting.section, setting.key, "missing"), setting.value)
        << setting.key;
  }
  EXPECT_EQ(settings.ReadSetting("配置", "密钥", "missing"), "missing");
}

TEST_F(SettingsFormTest, OutOfRangeValuesAreShownAndRewrittenSoundly) {
  const SettingsFile settings = Settings();
  settings.WriteSetting("RDP", "窗口模式", "7");
  settings.WriteSetting("RDP", "强制模式", "5");
  settings.WriteSetting("RDP", "剪贴板", "abc");
  settings.WriteSetting("RDP", "音频播放", "-1");
  settings.WriteSetting("配置", "测速模式", "1");
  const SettingsForm form = FormFromSettings(LoadConnectionOptions(settings));
  // Traced: 窗口模式 7 reads as on and is written back as 1; 强制模式 5 and 音频播放 -1 both read as -1; 剪贴板
  // "abc" reads as off and is written as 0; 测速模式 1 is kept.
  EXPECT_TRUE(form.window_mode);
  EXPECT_FALSE(form.clipboard);
  EXPECT_EQ(form.force_login, -1);
  EXPECT_EQ(form.audio, -1);
  EXPECT_EQ(form.probe_mode, 1);
  SaveSettingsForm(settings, form);
  EXPECT_EQ(settings.ReadSetting("RDP", "窗口模式"), "1");
  EXPECT_EQ(settings.ReadSetting("RDP", "强制模式"), "-1");
  EXPECT_EQ(settings.ReadSetting("RDP", "剪贴板"), "0");
}

TEST_F(SettingsFormTest, AFailedSaveIsReportedAndLeavesTheFile) {
  namespace fs = std::filesystem;
  const SettingsFile settings = Settings();
  ASSERT_TRUE(settings.WriteSetting("RDP", "窗口模式", "1"));
  const auto before = ReadWholeFile(settings.path());
  // With write permission removed, the save must fail and leave the bytes unchanged; owner write
  // is restored at the end.
  fs::permissions(settings.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(SaveSettingsForm(settings, SettingsForm{}));
  EXPECT_EQ(ReadWholeFile(settings.path()), before);
  fs::permissions(settings.path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SettingsFormTest, ColumnWidthsSortsAndColoursRoundTrip) {
  const SettingsFile settings = Settings();
  // With no file, the colours read as {-16777216, 0}, every width reads as 0 and no sort is set.
  EXPECT_EQ(ReadPickerColours(settings), (PickerColours{-16777216, 0}));
  EXPECT_EQ(ReadColumnWidths(settings, kServerListSection, kServerColumns),
            std::vector<int>(kServerColumns.size(), 0));
  const std::vector<int> widths = {150, 61, 100, 50, 50, 200, 140, 200, 60};
  EXPECT_FALSE(ReadListSort(settings, kServerListSection, kServerColumns).sorted());
  // Sort column 6, descending, is stored as the text "6,降序" and reads back as the same ListSort.
  const ListSort by_time{6, SortDirection::kDescending};
  const ListWidths lists[] = {{kServerListSection, kServerColumns, widths, by_time}};
  ASSERT_TRUE(WriteListLayout(settings, lists, PickerColours{-16777216, 0}));
  EXPECT_EQ(settings.ReadSetting(kServerListSection, "服务器地址"), "150");
  EXPECT_EQ(settings.ReadSetting(kServerListSection, "排序"), "6,降序");
  EXPECT_EQ(ReadListSort(settings, kServerListSection, kServerColumns), by_time);
  EXPECT_EQ(ReadColumnWidths(settings, kServerListSection, kServerColumns), widths);
  // Widths that are negative or not a number read as 0, while "90px" reads as 90 from its leading
  // digits.
  settings.WriteSetting(kAccountListSection, "记录", "-5");
  settings.WriteSetting(kAccountListSection, "费用", "wide");
  settings.WriteSetting(kAccountListSection, "备注", "90px");
  EXPECT_EQ(ReadColumnWidths(settings, kAccountListSection, kAccountColumns),
            (std::vector<int>{0, 0, 0, 90, 0, 0}));
  // An empty list set writes only the colours, here stored as decimal text.
  ASSERT_TRUE(WriteListLayout(settings, {}, PickerColours{0x00FF00, -16777216}));
  EXPECT_EQ(settings.ReadSetting("配置", "颜色2"), "-16777216");
  EXPECT_EQ(ReadPickerColours(settings), (PickerColours{0x00FF00, -16777216}));
  // -16777216 maps to a background of 0xF0F0F0 and a text colour of 0, while any other value is
  // used as the background unchanged.
  EXPECT_EQ(ListBackgroundFor(-16777216), 0xF0F0F0u);
  EXPECT_EQ(ListTextFor(-16777216), 0u);
  EXPECT_EQ(ListBackgroundFor(0x123456), 0x123456u);
}

}  // namespace
}  // namespace tarnwick
