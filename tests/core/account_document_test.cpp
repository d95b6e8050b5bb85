/*
 * Tests AccountDocument over two kinds of file in a scratch directory. Server groups are
 * '<name>.分组' files enciphered with the pass phrase; the accounts file '账号.数据' is plain
 * code-page-936 JSON. Each test uses the fixture's store_ or a second document over the same
 * folder and reads the files back byte for byte. They check what a load reports, that an
 * unreadable or unloaded file is copied aside once before a save replaces it, that a failed save
 * leaves the old file and no extra files, and that group names reaching outside the directory are
 * refused.
 */
#include "store/account_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/fixed_clock.h"
#include "core/failing_write_steps.h"
#include "core/file_names.h"
#include "fixtures/scratch_directory.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

using namespace std::string_literals;

// The same phrase goes to every document and to EncryptGroupFile, so the files the tests write by
// hand decipher with what the store uses.
const std::string kPassPhrase(kDefaultPassPhrase);

// A full server record with non-ASCII names and values, so every save goes through the
// code-page-936 conversion; 密码 is left empty.
const std::array<RecordField, 8> kServer = {{{"服务器地址", "1.2.3.4"},
                                             {"端口", "3389"},
                                             {"用户名", "管理员"},
                                             {"密码", ""},
                                             {"备注", "测试"},
                                             {"归属", "未知"},
                                             {"到期时间", "2025-01-01"},
                                             {"费用", "100"}}};
// A full account record. Its names 密码, 费用 and 备注 are also server fields, and the shapes below rely
// on that.
const std::array<RecordField, 6> kAccount = {{{"账号", "张三"},
                                              {"密码", ""},
                                              {"费用", "10"},
                                              {"备注", "中文备注"},
                                              {"时间", "2024-01-01"},
                                              {"记录", "笔记"}}};

// The files a code-page-936 program writes for kServer (with the pass phrase
// "5729403862") and for kAccount.
const std::string kGroupFileOfServer =
    "\xEB\xBE\xD8\xF5\x8D\x18\x19\xC0\x0E\x89\xD9\x5D\x21\xA6\xF6\xB4\x96\x14\xC5\xBB\xBB\x20\x78"
    "\xE0\x16\x99\xF7\x98\x13\x62\x4D\xF5\xA6\xD3\x8F\x10\xE8\xBB\x7D\x52\x7A\xF0\x4A\xEB\x61\xE9"
    "\x2E\x09\x54\x25\xDC\x0A\x82\x09\xF0\xE3\x17\x91\xBC\x6F\xF0\xFB\x9E\x5A\x6E\x5C\x5D\x03\xB8"
    "\xF6\xF7\x98\xC9\xE7\x48\x83\x15\x8F\xAA\x13\x98\xB0\xEF\xBD\xC5\xDD\x92\xB2\xF6\xEA\xA9\x4A"
    "\x46\x00\x11\x25\xB6\x72\x1F\x9B\xF7\x50\x8B\xFC\xDA\x75\x73\x11\x85\xF8\x25\x9C\x00\xE3\x33"
    "\xEA\xB3\x2F\x52\x2B\xF9\xD6\x6D\x6A\xB0\xE9\x4C\x55\x18\x27\x3A\xEB\xD6"s;
// Unlike the group file, this one is not enciphered, so
// CodePage936FilesReadAndAreWrittenByteForByte compares it directly with what a save writes.
const std::string kAccountFileOfAccount =
    "[{\"\xD5\xCB\xBA\xC5\":\"\xD5\xC5\xC8\xFD\",\"\xC3\xDC\xC2\xEB\":\"\",\"\xB7\xD1\xD3\xC3\":"
    "\"10\",\"\xB1\xB8\xD7\xA2\":\"\xD6\xD0\xCE\xC4\xB1\xB8\xD7\xA2\",\"\xCA\xB1\xBC\xE4\":\"2024-"
    "01-01\",\"\xBC\xC7\xC2\xBC\":\"\xB1\xCA\xBC\xC7\"}]";

class AccountDocumentTest : public ::testing::Test {
 protected:
  // PathFromUtf8 keeps the non-ASCII group name intact on its way to the file system.
  std::filesystem::path GroupFile(std::string_view group) const {
    return directory_.path() / PathFromUtf8(std::string(group) + ".分组");
  }
  std::filesystem::path AccountFile() const {
    return directory_.path() / PathFromUtf8("账号.数据");
  }
  // A missing file reads as "<missing>", so it never equals expected content, the empty string
  // included.
  static std::string Bytes(const std::filesystem::path& file) {
    return ReadWholeFile(file).value_or("<missing>");
  }
  static void Put(const std::filesystem::path& file, std::string_view bytes) {
    // An ASSERT inside a void helper ends only the helper, not the test that called it.
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
  }
  // The program directory's files, apart from the backup folder (register_backups_test.cpp).
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names = tarnwick::FileNames(directory_.path());
    std::erase(names, "备份");
    return names;
  }
  // Reads one member of one record. A member the record lacks reads as "".
  static std::string Field(const JsonDocument& document, std::size_t index, std::string_view key) {
    return document.GetText(RecordFieldPath(index, key));
  }

  ScratchDirectory directory_;
  // Declared after directory_, so the scratch directory exists before the document is built over
  // it.
  AccountDocument store_{directory_.path(), kPassPhrase};
};

// An empty group file loads as zero records, and a group was named, so the save reports no default
// group.
TEST_F(AccountDocumentTest, FirstServerInEmptyGroupFileIsEncipheredRecordText) {
  Put(GroupFile("机房"), "");
  store_.LoadServerGroup("机房");
  EXPECT_EQ(RecordCount(store_.servers()), 0u);
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));

  const GroupSaveResult result = store_.SaveServerGroupAs("机房");
  EXPECT_TRUE(result.saved);
  EXPECT_FALSE(result.default_group_created);
  const std::string text =
      R"([{"服务器地址":"1.2.3.4","端口":"3389","用户名":"管理员","密码":"","备注":"测试",)"
      R"("归属":"未知","到期时间":"2025-01-01","费用":"100"}])";
  const std::string stored = Bytes(GroupFile("机房"));
  // The enciphered file is exactly as long as the code-page-936 text, so encipherment adds no
  // bytes.
  EXPECT_EQ(stored.size(), Utf8ToAnsi(text).size());
  EXPECT_EQ(AnsiToUtf8(DecryptGroupFile(stored, kPassPhrase)), text);
  // No copy was kept aside, because the empty file loaded without trouble.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"机房.分组"});
}

// A group never on disk, saved with no records, is written as zero bytes, neither "[]" nor "{}",
// and reads back as empty.
TEST_F(AccountDocumentTest, EmptyGroupIsSavedAsEmptyFile) {
  store_.LoadServerGroup("新");
  EXPECT_TRUE(store_.SaveServerGroupAs("新").saved);
  EXPECT_EQ(Bytes(GroupFile("新")), "");
  store_.LoadServerGroup("新");
  EXPECT_EQ(RecordCount(store_.servers()), 0u);
}

TEST_F(AccountDocumentTest, DeletingTheOnlyRecordStoresTheEmptyObject) {
  store_.LoadAccountDocument();
  ASSERT_TRUE(AppendRecord(store_.accounts(), kAccount));
  ASSERT_TRUE(store_.SaveAccountDocument());
  ASSERT_TRUE(DeleteRecord(store_.accounts(), 0));
  ASSERT_TRUE(store_.SaveAccountDocument());
  // A register emptied by deleting its last record is written as "{}". The next append writes an
  // array again.
  EXPECT_EQ(Bytes(AccountFile()), "{}");
  store_.LoadAccountDocument();
  EXPECT_EQ(RecordCount(store_.accounts()), 0u);
  ASSERT_TRUE(AppendRecord(store_.accounts(), kAccount));
  ASSERT_TRUE(store_.SaveAccountDocument());
  EXPECT_TRUE(Bytes(AccountFile()).starts_with("[{"));

  store_.LoadServerGroup("g");
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(store_.SaveServerGroupAs("g").saved);
  ASSERT_TRUE(DeleteRecord(store_.servers(), 0));
  ASSERT_TRUE(store_.SaveServerGroupAs("g").saved);
  // The group file gets the same "{}", enciphered.
  EXPECT_EQ(Bytes(GroupFile("g")), EncryptGroupFile("{}", kPassPhrase));
  store_.LoadServerGroup("g");
  EXPECT_EQ(RecordCount(store_.servers()), 0u);
}

TEST_F(AccountDocumentTest, MissingMemberReadsEmptyAndNumberReadsAsText) {
  // The port is stored as a JSON number and 归属 is absent.
  Put(GroupFile("g"),
      EncryptGroupFile(Utf8ToAnsi(R"([{"服务器地址":"a","端口":3389,"用户名":"u"}])"),
                       kPassPhrase));
  store_.LoadServerGroup("g");
  ASSERT_EQ(RecordCount(store_.servers()), 1u);
  EXPECT_EQ(Field(store_.servers(), 0, "归属"), "");
  EXPECT_EQ(Field(store_.servers(), 0, "端口"), "3389");
  EXPECT_EQ(Field(store_.servers(), 0, "用户名"), "u");
}

// Nothing is loaded, and the folder has no group yet.
TEST_F(AccountDocumentTest,
       SavingWithNoGroupLoadedCreatesTheDefaultGroupOnlyInAFolderWithoutGroups) {
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  const GroupSaveResult result = store_.SaveServerGroup();
  EXPECT_TRUE(result.saved);
  EXPECT_TRUE(result.default_group_created);
  EXPECT_EQ(store_.server_group(), "默认");
  // The default group is reported as created only by the save that made it.
  EXPECT_FALSE(store_.SaveServerGroup().default_group_created);
  store_.LoadServerGroup("默认");
  EXPECT_EQ(Field(store_.servers(), 0, "服务器地址"), "1.2.3.4");

  // A second program over the same folder, with no group loaded: the groups there keep
  // their records.
  const std::string default_before = Bytes(GroupFile("默认"));
  // This second document also has no group loaded, but the folder now holds 默认. Its save is
  // refused, and neither 默认 nor the file list changes.
  AccountDocument other(directory_.path(), kPassPhrase);
  ASSERT_TRUE(AppendRecord(other.servers(), kServer));
  ASSERT_TRUE(AppendRecord(other.servers(), kServer));
  const GroupSaveResult refused = other.SaveServerGroup();
  EXPECT_FALSE(refused.saved);
  EXPECT_FALSE(refused.default_group_created);
  EXPECT_TRUE(Bytes(GroupFile("默认")) == default_before);
  EXPECT_EQ(FileNames(), std::vector<std::string>{"默认.分组"});
}

// The save goes to A, the loaded group, and 默认 stays byte for byte as it was.
TEST_F(AccountDocumentTest, EverySaveGoesToTheGroupTheDocumentWasLoadedFrom) {
  Put(GroupFile("A"), EncryptGroupFile("[]", kPassPhrase));
  Put(GroupFile("默认"), kGroupFileOfServer);
  store_.LoadServerGroup("A");
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(store_.SaveServerGroup().saved);
  EXPECT_TRUE(Bytes(GroupFile("默认")) == kGroupFileOfServer);
  AccountDocument reader(directory_.path(), kPassPhrase);
  reader.LoadServerGroup("A");
  EXPECT_EQ(Field(reader.servers(), 0, "服务器地址"), "1.2.3.4");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"A.分组", "默认.分组"}));
}

TEST_F(AccountDocumentTest, AFileThatCannotBeOpenedIsNeverSavedOverAndIsReadAgainBeforeAChange) {
  // A directory of the file's name stands for a file another program holds: it is
  // there, and it cannot be opened.
  std::filesystem::create_directory(GroupFile("A"));
  std::filesystem::create_directory(AccountFile());
  // Both loads report the file as in use, and reopening fails while it stays held.
  EXPECT_EQ(store_.LoadServerGroup("A"), RegisterLoad::kInUse);
  EXPECT_EQ(store_.LoadAccountDocument(), RegisterLoad::kInUse);
  EXPECT_FALSE(store_.ReopenServersIfInUse());
  EXPECT_FALSE(store_.ReopenAccountsIfInUse());
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(AppendRecord(store_.accounts(), kAccount));
  // Saves are refused while the file that was never read is still there.
  EXPECT_FALSE(store_.SaveServerGroup().saved);
  EXPECT_FALSE(store_.SaveAccountDocument());

  // The other program lets go.
  std::filesystem::remove(GroupFile("A"));
  std::filesystem::remove(AccountFile());
  Put(GroupFile("A"), kGroupFileOfServer);
  Put(AccountFile(), kAccountFileOfAccount);
  // Once released, reopening reads the files again, one record each, and the next save keeps that
  // record alongside the new one.
  EXPECT_TRUE(store_.ReopenServersIfInUse());
  EXPECT_TRUE(store_.ReopenAccountsIfInUse());
  EXPECT_EQ(RecordCount(store_.servers()), 1u);
  EXPECT_EQ(RecordCount(store_.accounts()), 1u);
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(store_.SaveServerGroup().saved);
  AccountDocument reader(directory_.path(), kPassPhrase);
  reader.LoadServerGroup("A");
  EXPECT_EQ(RecordCount(reader.servers()), 2u);
  // Only the two registers exist, so nothing was kept aside.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"A.分组", "账号.数据"}));
}

TEST_F(AccountDocumentTest, SpecialCharactersRoundTrip) {
  // Backslash, quotes, CR LF, tab, slash, non-ASCII text and a character outside the Basic
  // Multilingual Plane all have to come back unchanged from both files.
  const std::string value = "a\\b'c\"d\r\n中文 € \U0001F600 \t/";
  store_.LoadServerGroup("g");
  store_.LoadAccountDocument();
  ASSERT_TRUE(AppendRecord(store_.servers(), std::array{RecordField{"备注", value}}));
  ASSERT_TRUE(AppendRecord(store_.accounts(), std::array{RecordField{"记录", value}}));
  ASSERT_TRUE(store_.SaveServerGroupAs("g").saved);
  ASSERT_TRUE(store_.SaveAccountDocument());

  AccountDocument reread(directory_.path(), kPassPhrase);
  reread.LoadServerGroup("g");
  reread.LoadAccountDocument();
  EXPECT_EQ(Field(reread.servers(), 0, "备注"), value);
  EXPECT_EQ(Field(reread.accounts(), 0, "记录"), value);
}

// Files given byte for byte load with the expected fields.
TEST_F(AccountDocumentTest, CodePage936FilesReadAndAreWrittenByteForByte) {
  Put(GroupFile("g"), kGroupFileOfServer);
  Put(AccountFile(), kAccountFileOfAccount);
  store_.LoadServerGroup("g");
  store_.LoadAccountDocument();
  EXPECT_EQ(Field(store_.servers(), 0, "用户名"), "管理员");
  EXPECT_EQ(Field(store_.servers(), 0, "归属"), "未知");
  EXPECT_EQ(Field(store_.accounts(), 0, "账号"), "张三");
  EXPECT_EQ(Field(store_.accounts(), 0, "备注"), "中文备注");

  // A document with nothing loaded writes the same records as exactly the same bytes.
  AccountDocument fresh(directory_.path(), kPassPhrase);
  ASSERT_TRUE(AppendRecord(fresh.servers(), kServer));
  ASSERT_TRUE(AppendRecord(fresh.accounts(), kAccount));
  ASSERT_TRUE(fresh.SaveServerGroupAs("new").saved);
  ASSERT_TRUE(fresh.SaveAccountDocument());
  EXPECT_TRUE(Bytes(GroupFile("new")) == kGroupFileOfServer);
  EXPECT_TRUE(Bytes(AccountFile()) == kAccountFileOfAccount);
}

// A register's file, written as a code-page-936 program writes it: text + raw bytes,
// enciphered for a group.
struct Shape {
  // Label used in failure messages.
  const char* what;
  std::string text;  // UTF-8, written in code page 936
  std::string raw;   // bytes appended as they are
  // What the first load must report. kUnreadable also means exactly one copy is kept aside.
  RegisterLoad load;
};

// kLoaded shapes are: an array of objects, "{}", an empty or blank file, or one trailing zero
// byte. Their members are known names, each named once, with text, number, boolean or null values.
// kUnreadable shapes are: any other root or element, nested values, an unknown or repeated name
// (also when spelled as escapes), bytes after the zero, invalid bytes, an overflowing number, a
// lone surrogate. Names are only 备注, 费用 and 密码, which both registers have.
const Shape kShapes[] = {
    // What a save writes back whole.
    {"the program's own form", R"([{"备注":"a","密码":"0A","费用":"1"}])", "",
     RegisterLoad::kLoaded},
    {"empty register", "{}", "", RegisterLoad::kLoaded},
    {"empty array", "[]", "", RegisterLoad::kLoaded},
    {"empty file", "", "", RegisterLoad::kLoaded},
    {"blank file", " \r\n", "", RegisterLoad::kLoaded},
    {"other white space", "[\r\n {\"备注\" : \"a\" },\n\t{\"费用\":\"2\"}\r\n]\r\n", "",
     RegisterLoad::kLoaded},
    {"numbers, booleans and null", R"([{"费用":100000.0,"备注":true,"密码":null}])", "",
     RegisterLoad::kLoaded},
    {"missing members, other order", R"([{"费用":"1","备注":"a"},{}])", "", RegisterLoad::kLoaded},
    {"escapes of another writer", R"([{"备注":"\u4e2d\/\t"}])", "", RegisterLoad::kLoaded},
    {"U+FFFD stored as a character", "[{\"备注\":\"\uFFFD\"}]", "", RegisterLoad::kLoaded},
    {"texts holding brackets, quotes and commas", R"([{"备注":"a\"}],[{\\","费用":"{"}])", "",
     RegisterLoad::kLoaded},
    {"member names written as escapes", R"([{"\u5907\u6ce8":"a"}])", "", RegisterLoad::kLoaded},
    {"the same names in every record", R"([{"备注":"a","费用":"1"},{"费用":"2","备注":"b"}])", "",
     RegisterLoad::kLoaded},
    {"terminating zero byte", R"([{"备注":"a"}])", "\0"s, RegisterLoad::kLoaded},
    // What a save or a record operation would drop or rewrite.
    {"not JSON", R"([{"备注":)", "", RegisterLoad::kUnreadable},
    {"object root", R"({"备注":"a"})", "", RegisterLoad::kUnreadable},
    {"number root", "42", "", RegisterLoad::kUnreadable},
    {"null root", "null", "", RegisterLoad::kUnreadable},
    {"string root", R"("[{\"备注\":\"a\"}]")", "", RegisterLoad::kUnreadable},
    {"element that is a text", R"([{"备注":"a"},"b"])", "", RegisterLoad::kUnreadable},
    {"element that is null", R"([{"备注":"a"},null])", "", RegisterLoad::kUnreadable},
    {"element that is an array", R"([[{"备注":"a"}]])", "", RegisterLoad::kUnreadable},
    {"bytes after a zero byte", R"([{"备注":"a"}])", "\0[{}]"s, RegisterLoad::kUnreadable},
    {"zero bytes only", "", "\0\0\0\0"s, RegisterLoad::kUnreadable},
    {"object as a member", R"([{"备注":{"a":"b"}}])", "", RegisterLoad::kUnreadable},
    {"array as a member", R"([{"备注":["a","b"]}])", "", RegisterLoad::kUnreadable},
    {"member of another name", R"([{"备注":"a","其他":"b"}])", "", RegisterLoad::kUnreadable},
    {"escaped name of another member", R"([{"\u5176\u4ed6":"a"}])", "", RegisterLoad::kUnreadable},
    {"member named twice", R"([{"备注":"a","费用":"1","备注":"b"}])", "",
     RegisterLoad::kUnreadable},
    {"member named twice with the same value", R"([{"备注":"a","备注":"a"}])", "",
     RegisterLoad::kUnreadable},
    {"member named twice, once as escapes", R"([{"备注":"a"},{"\u5907\u6ce8":"b","备注":"c"}])", "",
     RegisterLoad::kUnreadable},
    {"bytes of no character", R"([{"备注":"a)", "\xFF\"}]", RegisterLoad::kUnreadable},
    {"number out of range", R"([{"费用":1e400}])", "", RegisterLoad::kUnreadable},
    {"lone surrogate escape", R"([{"备注":"\ud83d"}])", "", RegisterLoad::kUnreadable},
};

// Each shape in both registers: the load tells whether the file is kept aside; the
// first save keeps it, once, as it was; the file then reads back whole.
TEST_F(AccountDocumentTest, EveryShapeAFileCanHoldIsKeptAsideWhenASaveWouldLoseSomething) {
  // Runs one shape in one register through two rounds of load and save, with a fresh document each
  // time.
  const auto run = [&](const std::string& what, bool is_group, const std::string& content,
                       RegisterLoad expected) {
    const std::string name = is_group ? "g.分组" : "账号.数据";
    // Removes what the previous run left. FileNames skips the backup folder, so that folder stays.
    for (const std::string& old : FileNames()) {
      std::filesystem::remove(directory_.path() / PathFromUtf8(old));
    }
    Put(directory_.path() / PathFromUtf8(name), content);
    AccountDocument store(directory_.path(), kPassPhrase);
    const auto load = [&] {
      return is_group ? store.LoadServerGroup("g") : store.LoadAccountDocument();
    };
    const auto add_and_save = [&] {
      return is_group ? AppendRecord(store.servers(), kServer) && store.SaveServerGroupAs("g").saved
                      : AppendRecord(store.accounts(), kAccount) && store.SaveAccountDocument();
    };
    const std::string label = what + (is_group ? " (group)" : " (accounts)");

    EXPECT_EQ(load(), expected) << label;
    EXPECT_TRUE(add_and_save()) << label;
    // What a save writes must load cleanly, and the second save must not keep aside a second copy.
    EXPECT_EQ(load(), RegisterLoad::kLoaded) << label;
    EXPECT_TRUE(add_and_save()) << label;

    const std::vector<std::string> names = FileNames();
    // Exactly one copy is kept for an unreadable file, none otherwise.
    ASSERT_EQ(names.size(), expected == RegisterLoad::kUnreadable ? 2u : 1u) << label;
    EXPECT_EQ(names[0], name) << label;
    if (names.size() == 2) {
      EXPECT_TRUE(names[1].starts_with(name + ".unreadable-")) << label;
      // The copy is not itself named as a group file.
      EXPECT_FALSE(names[1].ends_with(".分组")) << label;
      // The copy holds the file as it was on disk, enciphered or not.
      EXPECT_TRUE(Bytes(directory_.path() / PathFromUtf8(names[1])) == content) << label;
    }
  };
  for (const Shape& shape : kShapes) {
    // The code-page-936 text plus raw bytes is written as it is for accounts and enciphered for
    // the group.
    const std::string ansi = Utf8ToAnsi(shape.text) + shape.raw;
    run(shape.what, false, ansi, shape.load);
    run(shape.what, true, EncryptGroupFile(ansi, kPassPhrase), shape.load);
  }
  const std::string server_text = Utf8ToAnsi(R"([{"服务器地址":"a"}])");
  // A group enciphered with another pass phrase, or not enciphered at all, is unreadable.
  run("another pass phrase", true, EncryptGroupFile(server_text, "other"),
      RegisterLoad::kUnreadable);
  run("not enciphered", true, server_text, RegisterLoad::kUnreadable);
}

TEST_F(AccountDocumentTest, LoadsTellMissingFromReadFiles) {
  EXPECT_EQ(store_.LoadServerGroup("g"), RegisterLoad::kMissing);
  // A name that leaves the directory also reports kMissing.
  EXPECT_EQ(store_.LoadServerGroup("../g"), RegisterLoad::kMissing);
  EXPECT_EQ(store_.LoadAccountDocument(), RegisterLoad::kMissing);
  Put(GroupFile("g"), kGroupFileOfServer);
  Put(AccountFile(), kAccountFileOfAccount);
  EXPECT_EQ(store_.LoadServerGroup("g"), RegisterLoad::kLoaded);
  EXPECT_EQ(store_.LoadAccountDocument(), RegisterLoad::kLoaded);
}

TEST_F(AccountDocumentTest, AGroupFileThatWasNotLoadedIsKeptAsideBeforeASaveReplacesIt) {
  Put(GroupFile("默认"), kGroupFileOfServer);
  Put(GroupFile("b"), kGroupFileOfServer);
  // 2024-05-03 08:30:00: the time the copy is named after.
  const FixedClock clock(45415.0 + 8.5 / 24);
  // The clock given here is what names the copy kept aside.
  AccountDocument store(directory_.path(), std::string(kPassPhrase), SystemFileWriteSteps(),
                        LocalRegisterBackups(), clock);
  store.LoadServerGroup("a");
  ASSERT_TRUE(AppendRecord(store.servers(), kServer));
  // 默认 exists but was not the loaded group, so the first save keeps a copy of it. The second save
  // to 默认 keeps no new copy, and the save to a, the loaded group, keeps none.
  ASSERT_TRUE(store.SaveServerGroupAs("默认").saved);
  ASSERT_TRUE(store.SaveServerGroupAs("默认").saved);
  ASSERT_TRUE(store.SaveServerGroupAs("a").saved);
  const std::vector<std::string> names = FileNames();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "a.分组");
  EXPECT_EQ(names[1], "b.分组");
  EXPECT_EQ(names[2], "默认.分组");
  // The copy's suffix is the clock's time as year, month, day, then hour, minute, second.
  EXPECT_EQ(names[3], "默认.分组.unreadable-20240503-083000");
  EXPECT_TRUE(Bytes(directory_.path() / PathFromUtf8(names[3])) == kGroupFileOfServer);
}

TEST_F(AccountDocumentTest, AFailureAtAnyStepOfASaveKeepsTheOldFile) {
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(AppendRecord(store_.accounts(), kAccount));
  // A good save first gives each file bytes that the failing saves must leave alone.
  ASSERT_TRUE(store_.SaveServerGroupAs("g").saved);
  ASSERT_TRUE(store_.SaveAccountDocument());
  const std::string group_before = Bytes(GroupFile("g"));
  const std::string accounts_before = Bytes(AccountFile());
  const std::vector<std::string> names_before = FileNames();

  // Each pass gets a document whose writes fail at one more step.
  for (const auto& c : kEveryFailingStep) {
    const FailingWriteSteps steps(c.step);
    AccountDocument store(directory_.path(), kPassPhrase, steps);
    store.LoadServerGroup("g");
    store.LoadAccountDocument();
    ASSERT_TRUE(AppendRecord(store.servers(), kServer));
    ASSERT_TRUE(AppendRecord(store.accounts(), kAccount));
    // With g loaded, SaveServerGroup writes to g, so it fails too and creates no default group.
    const GroupSaveResult default_group = store.SaveServerGroup();
    EXPECT_FALSE(store.SaveServerGroupAs("g").saved) << c.what;
    EXPECT_FALSE(default_group.saved) << c.what;
    EXPECT_FALSE(default_group.default_group_created) << c.what;
    EXPECT_FALSE(store.SaveAccountDocument()) << c.what;
    EXPECT_TRUE(Bytes(GroupFile("g")) == group_before) << c.what;
    EXPECT_TRUE(Bytes(AccountFile()) == accounts_before) << c.what;
    // No temporary file and no copy kept aside is left behind.
    EXPECT_EQ(FileNames(), names_before) << c.what;
  }
}

TEST_F(AccountDocumentTest, AReadOnlyRegisterIsNotReplaced) {
  namespace fs = std::filesystem;
  Put(GroupFile("g"), kGroupFileOfServer);
  Put(AccountFile(), kAccountFileOfAccount);
  const auto write_bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const auto& file : {GroupFile("g"), AccountFile()}) {
    // Write permission is removed from both register files before the saves.
    fs::permissions(file, write_bits, fs::perm_options::remove);
  }
  store_.LoadServerGroup("g");
  store_.LoadAccountDocument();
  ASSERT_TRUE(AppendRecord(store_.servers(), kServer));
  ASSERT_TRUE(AppendRecord(store_.accounts(), kAccount));
  // Neither read-only register is replaced, and no copy is kept aside.
  EXPECT_FALSE(store_.SaveServerGroupAs("g").saved);
  EXPECT_FALSE(store_.SaveAccountDocument());
  EXPECT_TRUE(Bytes(GroupFile("g")) == kGroupFileOfServer);
  EXPECT_TRUE(Bytes(AccountFile()) == kAccountFileOfAccount);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"g.分组", "账号.数据"}));
  for (const auto& file : {GroupFile("g"), AccountFile()}) {
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(AccountDocumentTest, AnUnreadableFileThatCannotBeKeptAsideIsNotReplaced) {
  const std::string unreadable = Utf8ToAnsi(R"({"备注":"a"})");
  Put(AccountFile(), unreadable);
  Put(GroupFile("g"), EncryptGroupFile(unreadable, kPassPhrase));
  // Here a copy cannot be kept aside, so replacing the unreadable file would lose it. Both saves
  // are refused and the original bytes stay.
  const FailingWriteSteps steps(FailingStep::kCreate);
  AccountDocument store(directory_.path(), kPassPhrase, steps);
  ASSERT_EQ(store.LoadServerGroup("g"), RegisterLoad::kUnreadable);
  ASSERT_EQ(store.LoadAccountDocument(), RegisterLoad::kUnreadable);
  ASSERT_TRUE(AppendRecord(store.servers(), kServer));
  ASSERT_TRUE(AppendRecord(store.accounts(), kAccount));
  EXPECT_FALSE(store.SaveServerGroupAs("g").saved);
  EXPECT_FALSE(store.SaveAccountDocument());
  EXPECT_TRUE(Bytes(AccountFile()) == unreadable);
  EXPECT_TRUE(Bytes(GroupFile("g")) == EncryptGroupFile(unreadable, kPassPhrase));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"g.分组", "账号.数据"}));
}

TEST_F(AccountDocumentTest, GroupNamesThatLeaveTheProgramDirectoryAreRefused) {
  const auto program = directory_.path() / "program";
  std::filesystem::create_directory(program);
  // The group file one level above the program directory must never be read or written.
  Put(directory_.path() / PathFromUtf8("outside.分组"),
      EncryptGroupFile(R"([{"a":"b"}])", kPassPhrase));
  AccountDocument store(program, kPassPhrase);

  store.LoadServerGroup("../outside");
  // Loading through '..' gives an empty register, not the outside record.
  EXPECT_EQ(RecordCount(store.servers()), 0u);
  ASSERT_TRUE(AppendRecord(store.servers(), kServer));
  // The names refused are: '..' with either separator, a subfolder, a drive-relative name,
  // reserved device names in any case or with an extension or a space before the dot, and a
  // control character.
  for (const char* name : {"../outside", "..\\outside", "a/b", "C:x", "CON", "nul", "Com1",
                           "LPT9.x", "aux .y", "tab\there"}) {
    EXPECT_FALSE(store.SaveServerGroupAs(name).saved) << name;
  }
  // None of the refused saves wrote anything into the program directory.
  EXPECT_TRUE(std::filesystem::is_empty(program));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"outside.分组", "program"}));
  // A name that only contains dots is accepted.
  EXPECT_TRUE(store.SaveServerGroupAs("..x.").saved);
}

}  // namespace
}  // namespace tarnwick
