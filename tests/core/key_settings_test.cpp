/*
 * Tests how the data key and the pass phrase come from the settings file. EstablishDataKey makes a
 * key on first use and stores an encoded form of it. On later calls it decodes that form with the
 * phrase, and the result's two flags report a stored form that fails its check and a new key that
 * could not be saved. ReadPassPhrase falls back to a default when the entry is missing or empty,
 * and it never creates the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/scratch_directory.h"
#include "store/data_key.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/settings_file.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

class KeySettingsTest : public ::testing::Test {
 protected:
  ScratchDirectory directory_;
  // Each test gets a fresh scratch directory, so the settings file starts out absent.
  SettingsFile settings_{directory_.path() / "config.ini"};
};

TEST_F(KeySettingsTest, FirstStartMakesAndStoresTheKeyLaterStartsDecodeIt) {
  const DataKeyResult first = EstablishDataKey(settings_, "5729403862");
  EXPECT_EQ(first.key.size(), 40u);
  EXPECT_EQ(first.key.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  EXPECT_FALSE(first.stored_key_failed_check);
  EXPECT_FALSE(first.new_key_not_saved);
  const std::string stored = settings_.ReadSetting("配置", "密钥");
  // The stored form is longer than the 40-character key; only its length is pinned here.
  EXPECT_EQ(stored.size(), 89u);

  const DataKeyResult second = EstablishDataKey(settings_, "5729403862");
  EXPECT_EQ(second.key, first.key);
  EXPECT_FALSE(second.stored_key_failed_check);
  // The second start only reads: the stored text is unchanged, byte for byte.
  EXPECT_EQ(settings_.ReadSetting("配置", "密钥"), stored);

  // A fresh settings file in another directory gets a newly made key, so two first starts do not
  // share one.
  ScratchDirectory other_directory;
  EXPECT_NE(EstablishDataKey(SettingsFile(other_directory.path() / "config.ini"), "5729403862").key,
            first.key);
}

TEST_F(KeySettingsTest, StoredKeyFailingItsCheckGivesNoKeyAndIsKept) {
  ASSERT_TRUE(EstablishDataKey(settings_, "5729403862").key.size() == 40);
  const std::string stored = settings_.ReadSetting("配置", "密钥");

  // A phrase that does not match leaves the key empty rather than giving a wrong one.
  const DataKeyResult other_phrase = EstablishDataKey(settings_, "another phrase");
  EXPECT_EQ(other_phrase.key, "");
  EXPECT_TRUE(other_phrase.stored_key_failed_check);

  std::string damaged = stored;
  damaged.back() = 'e';  // the tag in lower case at its last character
  ASSERT_TRUE(settings_.WriteSetting("配置", "密钥", damaged));
  const DataKeyResult case_changed = EstablishDataKey(settings_, "5729403862");
  EXPECT_EQ(case_changed.key, "");
  EXPECT_TRUE(case_changed.stored_key_failed_check);
  // A stored value that fails its check is left in place, not replaced by a new key.
  EXPECT_EQ(settings_.ReadSetting("配置", "密钥"), damaged);
}

TEST_F(KeySettingsTest, NewKeyThatCannotBeStoredIsReported) {
  // Writing fails because the parent folder does not exist; the key is still made and returned for
  // this run.
  const SettingsFile unwritable(directory_.path() / "missing folder" / "config.ini");
  const DataKeyResult result = EstablishDataKey(unwritable, "5729403862");
  EXPECT_EQ(result.key.size(), 40u);
  EXPECT_TRUE(result.new_key_not_saved);
  EXPECT_FALSE(result.stored_key_failed_check);
}

TEST_F(KeySettingsTest, PassPhraseComesFromTheSettingsAndIsNeverWritten) {
  EXPECT_EQ(ReadPassPhrase(settings_), "5729403862");
  // Reading alone leaves no settings file behind.
  EXPECT_FALSE(std::filesystem::exists(settings_.path()));

  ASSERT_TRUE(settings_.WriteSetting("配置", "分组口令", ""));
  EXPECT_EQ(ReadPassPhrase(settings_), "5729403862");

  ASSERT_TRUE(settings_.WriteSetting("配置", "分组口令", "我的口令 42"));
  EXPECT_EQ(ReadPassPhrase(settings_), Utf8ToAnsi("我的口令 42"));
  // The result is 11 bytes, not the 15 bytes the UTF-8 text takes, which shows the phrase comes
  // back converted rather than as stored.
  EXPECT_EQ(ReadPassPhrase(settings_).size(), 11u);
}

}  // namespace
}  // namespace tarnwick
