/*
 * Tests how the master password section of the settings file is read, checked and written.
 * ParseMasterPasswordSection turns the four texts (salt, iteration count, nonce and sealed key)
 * into a state of kPresent, kAbsent or kDamaged. With that state it gives the decoded bytes or a
 * problem text that names the bad entry. FormatMasterPasswordSection turns the bytes back into
 * texts, and MasterPasswordEntries makes them into entries for WriteSettings.
 * ReadMasterPasswordSection reads those entries from a settings file and parses them.
 */
#include "store/master_password_section.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/scratch_directory.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

// 32 hex digits, 16 bytes, counting up from 00 to 0F.
const std::string kSalt = "000102030405060708090A0B0C0D0E0F";
// 24 hex digits, 12 bytes.
const std::string kNonce = "A0A1A2A3A4A5A6A7A8A9AAAB";
// 40 key bytes and a 16-byte tag.
const std::string kSealed = std::string(80, 'C') + std::string(32, 'd');

// A section that parses; each damage case changes one text of it.
MasterPasswordTexts Good() {
  return MasterPasswordTexts{kSalt, "600000", kNonce, kSealed};
}

TEST(MasterPasswordSectionTest, AWellFormedSectionGivesItsValues) {
  const MasterPasswordSection section = ParseMasterPasswordSection(Good());
  ASSERT_EQ(section.state, MasterPasswordSection::State::kPresent) << section.problem;
  EXPECT_EQ(section.sealed.salt[0], 0x00);
  EXPECT_EQ(section.sealed.salt[15], 0x0F);
  EXPECT_EQ(section.sealed.iterations, 600000u);
  EXPECT_EQ(section.sealed.nonce[0], 0xA0);
  EXPECT_EQ(section.sealed.nonce[11], 0xAB);
  // 112 hex digits decode to 56 bytes: the 80 C digits give 40 bytes of 0xCC, and the 32 d digits
  // give 16 bytes of 0xDD.
  ASSERT_EQ(section.sealed.sealed.size(), 56u);
  EXPECT_EQ(section.sealed.sealed[0], 0xCC);
  EXPECT_EQ(section.sealed.sealed[55], 0xDD);
  // Stored in upper case; lower case typed by hand reads the same.
  EXPECT_EQ(FormatMasterPasswordSection(section.sealed).sealed_key,
            std::string(80, 'C') + std::string(32, 'D'));
}

TEST(MasterPasswordSectionTest, NoValuesIsNoSection) {
  // All four texts empty means no section at all, rather than a damaged one.
  EXPECT_EQ(ParseMasterPasswordSection({}).state, MasterPasswordSection::State::kAbsent);
}

TEST(MasterPasswordSectionTest, EachKindOfDamageIsTold) {
  struct Case {
    const char* what;
    void (*damage)(MasterPasswordTexts&);
    const char* names;  // the key the problem names
  };
  // Hex fields must have exactly the right count of digits, 32 for the salt and 24 for the nonce,
  // so 31 digits (odd) and 30 (a byte short) both fail. The count must be plain decimal within the
  // bounds, with no sign, leading zero, trailing text or hex prefix. The sealed key needs an even
  // count of digits, more than a bare tag, and at most 544.
  const Case cases[] = {
      {"salt missing", [](MasterPasswordTexts& t) { t.salt.clear(); }, "盐值"},
      {"salt short", [](MasterPasswordTexts& t) { t.salt.pop_back(); }, "盐值"},
      {"salt a byte short", [](MasterPasswordTexts& t) { t.salt.resize(30); }, "盐值"},
      {"salt a byte long", [](MasterPasswordTexts& t) { t.salt += "00"; }, "盐值"},
      {"salt not hexadecimal", [](MasterPasswordTexts& t) { t.salt[5] = 'G'; }, "盐值"},
      {"salt with a blank", [](MasterPasswordTexts& t) { t.salt[0] = ' '; }, "盐值"},
      {"count missing", [](MasterPasswordTexts& t) { t.iterations.clear(); }, "迭代次数"},
      {"count below the bound", [](MasterPasswordTexts& t) { t.iterations = "999"; }, "迭代次数"},
      {"count above the bound", [](MasterPasswordTexts& t) { t.iterations = "10000001"; },
       "迭代次数"},
      {"count far above", [](MasterPasswordTexts& t) { t.iterations = "99999999999999999999"; },
       "迭代次数"},
      {"count negative", [](MasterPasswordTexts& t) { t.iterations = "-600000"; }, "迭代次数"},
      {"count with a sign", [](MasterPasswordTexts& t) { t.iterations = "+600000"; }, "迭代次数"},
      {"count with a leading zero", [](MasterPasswordTexts& t) { t.iterations = "0600000"; },
       "迭代次数"},
      {"count with text after it", [](MasterPasswordTexts& t) { t.iterations = "600000x"; },
       "迭代次数"},
      {"count in hexadecimal", [](MasterPasswordTexts& t) { t.iterations = "0x927C0"; },
       "迭代次数"},
      {"nonce missing", [](MasterPasswordTexts& t) { t.nonce.clear(); }, "随机数"},
      {"nonce short", [](MasterPasswordTexts& t) { t.nonce.resize(22); }, "随机数"},
      {"nonce long", [](MasterPasswordTexts& t) { t.nonce += "AB"; }, "随机数"},
      {"nonce not hexadecimal", [](MasterPasswordTexts& t) { t.nonce[23] = 'z'; }, "随机数"},
      {"sealed key missing", [](MasterPasswordTexts& t) { t.sealed_key.clear(); }, "密钥密文"},
      {"sealed key only a tag", [](MasterPasswordTexts& t) { t.sealed_key.resize(32); },
       "密钥密文"},
      {"sealed key odd", [](MasterPasswordTexts& t) { t.sealed_key.pop_back(); }, "密钥密文"},
      {"sealed key not hexadecimal", [](MasterPasswordTexts& t) { t.sealed_key[10] = '-'; },
       "密钥密文"},
      {"sealed key too long", [](MasterPasswordTexts& t) { t.sealed_key = std::string(546, 'A'); },
       "密钥密文"},
  };
  for (const Case& c : cases) {
    MasterPasswordTexts texts = Good();
    // Exactly one text is damaged per case, so the problem found belongs to that case.
    c.damage(texts);
    const MasterPasswordSection section = ParseMasterPasswordSection(texts);
    EXPECT_EQ(section.state, MasterPasswordSection::State::kDamaged) << c.what;
    // The problem must name the entry at fault, so the bad value can be found in the file.
    EXPECT_NE(section.problem.find(c.names), std::string::npos)
        << c.what << ": " << section.problem;
  }
}

TEST(MasterPasswordSectionTest, TheBoundsThemselvesAndTheLongestKeyAreTaken) {
  // 1000 and 10000000 are the bounds themselves and are accepted.
  for (const char* count : {"1000", "600000", "10000000"}) {
    MasterPasswordTexts texts = Good();
    texts.iterations = count;
    EXPECT_EQ(ParseMasterPasswordSection(texts).state, MasterPasswordSection::State::kPresent)
        << count;
  }
  MasterPasswordTexts texts = Good();
  // 544 digits, 272 bytes, is the longest accepted; 546 was refused above.
  texts.sealed_key = std::string(544, 'a');
  EXPECT_EQ(ParseMasterPasswordSection(texts).state, MasterPasswordSection::State::kPresent);
  // 34 digits, 17 bytes, one byte more than a bare tag, is the shortest accepted.
  texts.sealed_key = std::string(34, '0');
  EXPECT_EQ(ParseMasterPasswordSection(texts).state, MasterPasswordSection::State::kPresent);
}

TEST(MasterPasswordSectionTest, WrittenEntriesReadBackFromTheSettingsFile) {
  ScratchDirectory directory;
  const SettingsFile settings(directory.path() / "config.ini");
  // A file with only another section: the master password section reads as absent.
  ASSERT_TRUE(WriteFileAtomically(settings.path(), "[配置]\r\n颜色1=0\r\n"));
  EXPECT_EQ(ReadMasterPasswordSection(settings).state, MasterPasswordSection::State::kAbsent);

  const MasterPasswordSection parsed = ParseMasterPasswordSection(Good());
  ASSERT_TRUE(
      settings.WriteSettings(MasterPasswordEntries(FormatMasterPasswordSection(parsed.sealed))));
  const MasterPasswordSection read = ReadMasterPasswordSection(settings);
  ASSERT_EQ(read.state, MasterPasswordSection::State::kPresent) << read.problem;
  // A round trip through the file gives back the same bytes.
  EXPECT_EQ(read.sealed, parsed.sealed);
  EXPECT_EQ(settings.ReadSetting("主密码", "迭代次数"), "600000");
  EXPECT_EQ(settings.ReadSetting("主密码", "盐值"), kSalt);

  // One value emptied among the others makes the section damaged, not absent.
  ASSERT_TRUE(settings.WriteSetting("主密码", "随机数", ""));
  const MasterPasswordSection damaged = ReadMasterPasswordSection(settings);
  EXPECT_EQ(damaged.state, MasterPasswordSection::State::kDamaged);
}

}  // namespace
}  // namespace tarnwick
