/*
 * Tests SettingsFile, an INI-style reader and writer. Reads follow private-profile rules: names
 * match without regard to case, entries are trimmed, paired quotes are stripped, the first match
 * wins, and CRLF, LF and CR endings are all accepted. Files are code page 936 unless they begin
 * with a UTF-8 mark, each value read is capped at 10239 bytes, and writes edit only the lines they
 * must. Multi-entry changes and removals are all-or-nothing. A read batch reads the file once
 * until it ends. WithContent writes raw bytes before opening the file, and ReadAlone checks that
 * each read gives the same answer inside a batch.
 */
#include "store/settings_file.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "fixtures/scratch_directory.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

// Code-page-936 bytes of the Chinese names used below.
const std::string kGbkPeiZhi = "\xC5\xE4\xD6\xC3";         // 配置
const std::string kGbkMiYao = "\xC3\xDC\xD4\xBF";          // 密钥
const std::string kGbkValue = "\xD6\xD0\xCE\xC4\xD6\xB5";  // 中文值
const std::string kGbkZhong = "\xD6\xD0";                  // 中
const std::string kGb18030Smile = "\x94\x39\xFC\x36";      // U+1F600, four bytes
const std::string kUtf8Bom = "\xEF\xBB\xBF";

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFile WithContent(const std::string& bytes) {
    EXPECT_TRUE(WriteFileAtomically(file_, bytes));
    return SettingsFile(file_);
  }
  std::string Content() const { return ReadWholeFile(file_).value_or("<missing>"); }

  ScratchDirectory directory_;
  // file_ is built from directory_, which must therefore stay declared first.
  std::filesystem::path file_ = directory_.path() / "config.ini";
};

// "[" then the name's second byte: 0x81 0x41 (丄), 0x81 0x61 (乤) and 0x81 0x5D (乚) hold
// the bytes of "A", "a" and "]" in their second byte.
const std::string kReadFixture =
    "before=outside\r\n"
    "[Main]\r\n"
    "plain=value\r\n"
    "  Spaced Key  =   spaced value \t\r\n"
    "dq = \"  quoted  \"\r\n"
    "sq='single'\r\n"
    "mixed=\"half'\r\n"
    "lone=\"\r\n"
    "empty=\r\n"
    "equals=a=b\r\n"
    "orphan\r\n"
    "twice=first\r\n"
    "twice=second\r\n"
    "\r\n"
    "[ other ]\n"
    "lf=line feed\n"
    "cr=carriage\r"
    "crlast=x\r\n"
    "[main]\r\n"
    "twice=third\r\n"
    "late=from second main\r\n"
    "[" +
    kGbkPeiZhi + "]\r\n" + kGbkMiYao + " = " + kGbkValue +
    "\r\n"
    "[\x81\x41]\r\nk=upper trail\r\n"
    "[\x81\x61]\r\nk=lower trail\r\n"
    "[\x81\x5D]\r\nk=bracket trail\r\n"
    "[last]\r\n"
    "nonewline=end";

struct ReadCase {
  const char* section;
  const char* key;
  const char* expected;
};

// A read on its own, checked to give the same as the same read inside a read batch.
std::string ReadAlone(const SettingsFile& settings, std::string_view section, std::string_view key,
                      std::string_view default_value = {}) {
  // The plain read comes first, so the batch opened next has to give the same answer from its own
  // single read of the file; the batch lasts until the function returns.
  const std::string alone = settings.ReadSetting(section, key, default_value);
  const SettingsFile::ReadBatch batch = settings.BatchReads();
  EXPECT_TRUE(settings.ReadSetting(section, key, default_value) == alone)
      << "[" << section << "] " << key << " differs in a batch";
  return alone;
}

// Traced through the cases: quotes are stripped only when both ends hold the same kind; a line
// without '=' is not a key; a duplicate key gives its first value; a second [main] section is
// never searched; lines before any header belong to no section. The three double-byte names show
// that a trail byte equal to 'A', 'a' or ']' is neither case-folded nor taken as the closing
// bracket. An empty section or key gives "" rather than the default.
TEST_F(SettingsFileTest, ReadsLikeAPrivateProfile) {
  const SettingsFile settings = WithContent(kReadFixture);
  const ReadCase cases[] = {
      {"Main", "plain", "value"},
      {"MAIN", "PLAIN", "value"},
      {"Main", "spaced key", "spaced value"},
      {"Main", "dq", "  quoted  "},
      {"Main", "sq", "single"},
      {"Main", "mixed", "\"half'"},
      {"Main", "lone", "\""},
      {"Main", "empty", ""},
      {"Main", "equals", "a=b"},
      {"Main", "orphan", "default"},
      {"Main", "twice", "first"},
      {"Main", "late", "default"},
      {"Main", "before", "default"},
      {"other", "lf", "line feed"},
      {"Other", "cr", "carriage"},
      {"other", "crlast", "x"},
      {"配置", "密钥", "中文值"},
      {"丄", "k", "upper trail"},
      {"乤", "k", "lower trail"},
      {"乚", "k", "bracket trail"},
      {"last", "nonewline", "end"},
      {"Main", "missing", "default"},
      {"none", "plain", "default"},
      {"", "plain", ""},
      {"Main", "", ""},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadAlone(settings, c.section, c.key, "default"), c.expected)
        << "[" << c.section << "] " << c.key;
  }
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultAndFileWithUtf8MarkReadsAsUtf8) {
  // A missing file gives the default, but an empty path gives empty text.
  EXPECT_EQ(ReadAlone(SettingsFile(file_), "RDP", "压缩", "1"), "1");
  EXPECT_EQ(ReadAlone(SettingsFile({}), "RDP", "压缩", "1"), "");
  const SettingsFile settings = WithContent(kUtf8Bom + "[配置]\r\n密钥=中文值\r\n");
  EXPECT_EQ(ReadAlone(settings, "配置", "密钥"), "中文值");
}

// Cases: 10239 bytes are kept and 10240 are cut to 10239; enclosing quotes are stripped before the
// cap applies; a two-byte character at bytes 10239-10240 is dropped whole; a four-byte character
// is dropped when it would end at 10240 and kept when it ends at 10239. A UTF-8 character that
// crosses the cap is dropped whole as well.
TEST_F(SettingsFileTest, ReadStopsAt10239BytesWithoutSplittingACharacter) {
  struct Case {
    std::string stored;
    std::string expected;
  };
  const std::string x10238(10238, 'x');
  const Case cases[] = {
      {x10238 + "x", x10238 + "x"},
      {x10238 + "xx", x10238 + "x"},
      {"\"" + x10238 + "x\"", x10238 + "x"},
      {x10238 + kGbkZhong, x10238},
      {x10238.substr(2) + kGb18030Smile, x10238.substr(2)},
      {x10238.substr(3) + kGb18030Smile, x10238.substr(3) + "\U0001F600"},
  };
  for (const Case& c : cases) {
    const SettingsFile settings = WithContent("[a]\r\nk=" + c.stored + "\r\n");
    const std::string read = ReadAlone(settings, "a", "k");
    EXPECT_TRUE(read == c.expected) << "stored " << c.stored.size() << " bytes, read "
                                    << read.size() << " ending in " << read.substr(10230);
  }
  const SettingsFile utf8 = WithContent(kUtf8Bom + "[a]\r\nk=" + x10238 + "中\r\n");
  EXPECT_TRUE(ReadAlone(utf8, "a", "k") == x10238);
}

// A new file gets the section and entry in code-page-936 bytes with CRLF endings and no spaces
// round '='.
TEST_F(SettingsFileTest, WriteCreatesTheFileInCodePage936) {
  ASSERT_TRUE(SettingsFile(file_).WriteSetting("配置", "密钥", "中文值"));
  EXPECT_EQ(Content(), "[" + kGbkPeiZhi + "]\r\n" + kGbkMiYao + "=" + kGbkValue + "\r\n");
  EXPECT_EQ(SettingsFile(file_).ReadSetting("配置", "密钥"), "中文值");
}

// Cases: added lines end in CRLF, while existing lines keep their own endings; a last line without
// an ending gets one first; a new section follows one blank line; a new key goes after the last
// entry of the first matching section, before blank lines; a replaced key keeps its spelling but
// loses the spaces round it; only the first duplicate key and the first section of a name change.
TEST_F(SettingsFileTest, WriteChangesOnlyWhatItMust) {
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  const Case cases[] = {
      {"new section after a last line without ending", "[a]\nk=1", "b", "x", "2",
       "[a]\nk=1\r\n\r\n[b]\r\nx=2\r\n"},
      {"new section after a blank line", "[a]\r\nk=1\r\n\r\n", "b", "x", "2",
       "[a]\r\nk=1\r\n\r\n[b]\r\nx=2\r\n"},
      {"new key after the last entry of its section", "[a]\nk=1\n\n[b]\ny=2\n", "A", "new", "3",
       "[a]\nk=1\nnew=3\r\n\n[b]\ny=2\n"},
      {"new key under a header that ends the file", "x\n[a]", "a", "k", "v", "x\n[a]\r\nk=v\r\n"},
      {"new key in the first of two same sections", "[a]\nx=1\n[b]\n[A]\ny=2\n", "a", "k", "v",
       "[a]\nx=1\nk=v\r\n[b]\n[A]\ny=2\n"},
      {"existing key keeps its spelling, place and ending", "[a]\r\n  Key = old \r\nz=9\n", "a",
       "KEY", "new", "[a]\r\nKey=new\r\nz=9\n"},
      {"the key that a read finds is the one replaced", "[a]\nk=old\nk=other", "a", "k", "new",
       "[a]\nk=new\nk=other"},
      {"a later section of the same name is left alone", "[a]\nx=1\n[b]\n[A]\nk=old", "a", "k",
       "new", "[a]\nx=1\nk=new\r\n[b]\n[A]\nk=old"},
      {"file with a UTF-8 mark stays UTF-8", kUtf8Bom + "[a]\r\n", "a", "k", "中",
       kUtf8Bom + "[a]\r\nk=中\r\n"},
      {"code-page-936 names are found and kept", "[" + kGbkPeiZhi + "]\n" + kGbkMiYao + "=x\n",
       "配置", "密钥", "中文值", "[" + kGbkPeiZhi + "]\n" + kGbkMiYao + "=" + kGbkValue + "\n"},
  };
  for (const Case& c : cases) {
    const SettingsFile settings = WithContent(c.before);
    EXPECT_TRUE(settings.WriteSetting(c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(Content(), c.after) << c.what;
    EXPECT_EQ(ReadAlone(settings, c.section, c.key), c.value) << c.what;
  }
}

// An empty section or key and any line break in a key or value are refused before the file is
// touched; a file in a missing directory cannot be written.
TEST_F(SettingsFileTest, RefusedOrFailedWriteLeavesTheFile) {
  const std::string before = "[a]\r\nk=1\r\n";
  const SettingsFile settings = WithContent(before);
  EXPECT_FALSE(settings.WriteSetting("", "k", "2"));
  EXPECT_FALSE(settings.WriteSetting("a", "", "2"));
  EXPECT_FALSE(settings.WriteSetting("a", "k", "2\r\nk2=injected"));
  EXPECT_FALSE(settings.WriteSetting("a", "k\n", "2"));
  EXPECT_EQ(Content(), before);
  EXPECT_FALSE(
      SettingsFile(directory_.path() / "missing" / "config.ini").WriteSetting("a", "k", "v"));
}

// Entries apply in order: "A" matches [a], so new=4 lands after k=2 while [b] is appended. One
// refused entry stops the whole batch, so k keeps 2.
TEST_F(SettingsFileTest, SeveralSettingsAreWrittenInOrderOrNotAtAll) {
  const SettingsFile settings = WithContent("[a]\r\nk=1\r\n");
  const SettingEntry entries[] = {{"a", "k", "2"}, {"b", "x", "3"}, {"A", "new", "4"}};
  ASSERT_TRUE(settings.WriteSettings(entries));
  EXPECT_EQ(Content(), "[a]\r\nk=2\r\nnew=4\r\n\r\n[b]\r\nx=3\r\n");
  const SettingEntry refused[] = {{"a", "k", "5"}, {"b", "x", "6\nbad=1"}};
  EXPECT_FALSE(settings.WriteSettings(refused));
  EXPECT_EQ(settings.ReadSetting("a", "k"), "2");
}

// An empty key removes the whole section up to the next header, blank lines included, and section
// names are trimmed before matching. Removing a missing key or section still succeeds and leaves
// the file unchanged.
TEST_F(SettingsFileTest, KeysAndSectionsAreTakenOutWithTheWritesInOneWrite) {
  struct Case {
    const char* what;
    std::string before;
    SettingRemoval removal;
    std::string after;
  };
  const Case cases[] = {
      {"a key with its line ending", "[a]\r\nk=1\r\nz=2\r\n", {"a", "K"}, "[a]\r\nz=2\r\n"},
      {"a last line without ending", "[a]\nz=2\nk=1", {"a", "k"}, "[a]\nz=2\n"},
      {"only the key a read finds",
       "[a]\nk=1\nk=2\n[A]\nk=3\n",
       {"a", "k"},
       "[a]\nk=2\n[A]\nk=3\n"},
      {"a missing key leaves the file", "[a]\r\nz=2\r\n", {"a", "k"}, "[a]\r\nz=2\r\n"},
      {"a key of another section stays", "[b]\r\nk=1\r\n", {"a", "k"}, "[b]\r\nk=1\r\n"},
      {"a code-page-936 key",
       "[" + kGbkPeiZhi + "]\r\n" + kGbkMiYao + "=x\r\nz=1\r\n",
       {"配置", "密钥"},
       "[" + kGbkPeiZhi + "]\r\nz=1\r\n"},
      {"a section up to the next header",
       "[a]\r\nx=1\r\n[ b ]\r\nk=1\r\n\r\n[c]\r\ny=2\r\n",
       {"B", ""},
       "[a]\r\nx=1\r\n[c]\r\ny=2\r\n"},
      {"the first of two sections of a name",
       "[b]\nk=1\n[a]\n[b]\nk=2\n",
       {"b", ""},
       "[a]\n[b]\nk=2\n"},
      {"a section that ends the file", "[a]\r\nx=1\r\n[b]\r\nk=1", {"b", ""}, "[a]\r\nx=1\r\n"},
      {"a missing section leaves the file", "[a]\r\nx=1\r\n", {"b", ""}, "[a]\r\nx=1\r\n"},
      {"the mark of a UTF-8 file stays",
       kUtf8Bom + "[b]\r\nk=1\r\n[a]\r\n",
       {"b", ""},
       kUtf8Bom + "[a]\r\n"},
  };
  for (const Case& c : cases) {
    const SettingsFile settings = WithContent(c.before);
    // Each case removes exactly one entry and makes no writes.
    EXPECT_TRUE(settings.ChangeSettings({}, std::span(&c.removal, 1))) << c.what;
    EXPECT_EQ(Content(), c.after) << c.what;
  }

  const SettingsFile settings = WithContent("[a]\r\nold=1\r\n[x]\r\nk=1\r\n");
  const SettingEntry entries[] = {{"a", "new", "2"}};
  const SettingRemoval removals[] = {{"a", "old"}, {"x", ""}};
  // Writes and removals land in one rewrite: new=2 is added, old=1 goes, and section [x] is
  // removed.
  ASSERT_TRUE(settings.ChangeSettings(entries, removals));
  EXPECT_EQ(Content(), "[a]\r\nnew=2\r\n");
  const SettingRemoval refused[] = {{"a", "new"}, {"x\n", ""}};
  // A line break in any removal, or an empty section name, refuses the whole change and leaves the
  // file unchanged.
  EXPECT_FALSE(settings.ChangeSettings({}, refused));
  const SettingRemoval nameless[] = {{"", "new"}};
  EXPECT_FALSE(settings.ChangeSettings({}, nameless));
  EXPECT_EQ(Content(), "[a]\r\nnew=2\r\n");
}

// Inside a batch, another object's write is not seen and the first value stays cached. A
// successful write through the batched object rereads the file, so it then also sees the earlier
// outside change. A refused write rereads nothing, so the later outside change stays hidden until
// the batch ends.
TEST_F(SettingsFileTest, ReadBatchReadsTheFileOnceAndSeesItsOwnWrites) {
  const SettingsFile settings = WithContent("[a]\r\nk=1\r\n");
  const SettingsFile other(file_);
  {
    const SettingsFile::ReadBatch batch = settings.BatchReads();
    ASSERT_TRUE(other.WriteSetting("a", "k", "changed by hand"));
    EXPECT_EQ(settings.ReadSetting("a", "k"), "1");
    {
      const SettingsFile::ReadBatch inner = settings.BatchReads();
      ASSERT_TRUE(settings.WriteSetting("a", "new", "2"));
    }
    EXPECT_EQ(settings.ReadSetting("a", "new"), "2");
    EXPECT_EQ(settings.ReadSetting("a", "k"), "changed by hand");
    EXPECT_FALSE(settings.WriteSetting("a", "bad\n", "3"));
    ASSERT_TRUE(other.WriteSetting("a", "k", "again"));
    EXPECT_EQ(settings.ReadSetting("a", "k"), "changed by hand");
  }
  EXPECT_EQ(settings.ReadSetting("a", "k"), "again");

  // A batch over a missing file gives defaults until a write creates the file, after which it sees
  // the new value.
  const SettingsFile missing(directory_.path() / "missing.ini");
  const SettingsFile::ReadBatch batch = missing.BatchReads();
  EXPECT_EQ(missing.ReadSetting("a", "k", "default"), "default");
  ASSERT_TRUE(missing.WriteSetting("a", "k", "created"));
  EXPECT_EQ(missing.ReadSetting("a", "k", "default"), "created");
}

}  // namespace
}  // namespace tarnwick
