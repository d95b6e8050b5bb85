/*
 * Checks LoadConnectionOptions on a config.ini written for each test into its own temporary
 * directory, encoded as the program stores it. Each option keeps the raw text under its key in the
 * [RDP] section, the probe mode is read as a number from the [配置] section, and a missing file
 * gives the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/connection_options.h"
#include "store/file_io.h"
#include "store/settings_file.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

class ConnectionOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory is named after the running test and cleared first, so files left by an earlier
    // run cannot leak in.
    directory_ =
        std::filesystem::temp_directory_path() / (std::string("tarnwick-options-") + test->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // config.ini with the given UTF-8 text, stored as the program stores it.
  SettingsFile Settings(const std::string& text) const {
    const auto file = directory_ / "config.ini";
    // Utf8ToAnsi turns the UTF-8 text into the code page form the program reads back.
    EXPECT_TRUE(WriteFileAtomically(file, Utf8ToAnsi(text)));
    return SettingsFile(file);
  }

  std::filesystem::path directory_;
};

TEST_F(ConnectionOptionsTest, MissingFileGivesTheDefaults) {
  // No file is written, so every option falls back to its default.
  const ConnectionSettings loaded = LoadConnectionOptions(SettingsFile(directory_ / "config.ini"));
  const ConnectionOptions& o = loaded.options;
  const std::vector<std::string> texts = {o.window_mode, o.clipboard,   o.reconnect,
                                          o.force_login, o.compression, o.connection_bar,
                                          o.wallpaper,   o.audio,       o.key_combinations};
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "1", "2", "1", "1", "1", "2", "2"}));
  EXPECT_EQ(loaded.probe_mode, 0);
}

TEST_F(ConnectionOptionsTest, EachKeyIsReadRawIntoItsOwnOption) {
  struct Case {
    const char* key;
    const char* stored;
    std::string ConnectionOptions::*member;
  };
  const Case cases[] = {
      {"窗口模式", "7", &ConnectionOptions::window_mode},
      {"剪贴板", "0", &ConnectionOptions::clipboard},
      {"重连", "0", &ConnectionOptions::reconnect},
      {"强制模式", "-1", &ConnectionOptions::force_login},
      {"压缩", "0", &ConnectionOptions::compression},
      {"全屏栏", "0", &ConnectionOptions::connection_bar},
      {"桌面背景", "是", &ConnectionOptions::wallpaper},
      {"音频播放", "0", &ConnectionOptions::audio},
      {"组合键", "1", &ConnectionOptions::key_combinations},
  };
  for (const Case& c : cases) {
    // The same key set to 9 under [配置] must be ignored: only the [RDP] value counts.
    const SettingsFile settings = Settings(std::string("[配置]\r\n") + c.key + "=9\r\n[RDP]\r\n" +
                                           c.key + "=" + c.stored + "\r\n");
    ConnectionOptions expected;
    // Only the member under test differs from the defaults, so a value landing in the wrong option
    // fails the comparison.
    expected.*c.member = c.stored;
    EXPECT_EQ(LoadConnectionOptions(settings).options, expected) << c.key;
  }
}

TEST_F(ConnectionOptionsTest, ProbeModeIsTheNumberOfItsKey) {
  struct Case {
    const char* stored;
    ProbeMode expected;
  };
  // A value that is not a number, such as "Ping", reads as 0, and the 1 under [RDP] is never used.
  const Case cases[] = {{"1", 1}, {"0", 0}, {"2", 2}, {"Ping", 0}};
  for (const Case& c : cases) {
    const SettingsFile settings =
        Settings(std::string("[RDP]\r\n测速模式=1\r\n[配置]\r\n测速模式=") + c.stored + "\r\n");
    EXPECT_EQ(LoadConnectionOptions(settings).probe_mode, c.expected) << c.stored;
  }
}

}  // namespace
}  // namespace tarnwick
