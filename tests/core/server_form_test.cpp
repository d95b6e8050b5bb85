/*
 * Tests checking, adding and modifying a server record through the server form. CheckServerForm
 * reports the first rule the form breaks. SubmitServerForm checks the form, enciphers the password
 * with the data key, fills an empty or 未知 location from the IP database, takes the expiry from a
 * PickedExpiry and saves the group, leaving both the file and the document as they were if the
 * save fails. ServerSubmitTest runs on FailingWriteSteps and a FixedClock, so writes can be made
 * to fail and today stays fixed.
 */
#include "servers/server_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_clock.h"
#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "tools/qqwry_writer.h"

namespace tarnwick {
namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
// 2024-05-03 15:30 as an automation date.
constexpr double kNow = 45415.0 + 15.5 / 24;

// A form that passes every rule; each case changes only the fields it is testing.
ServerForm ValidForm() {
  return {"192.168.1.10", "3389", "Administrator", "s3cret", "第一台", "", "30"};
}

TEST(ServerFormTest, RulesAreCheckedInOrderAndTheFirstBrokenOneIsReported) {
  struct Case {
    ServerForm form;
    std::optional<ServerFormProblem> problem;
  };
  // Copies the valid form and applies one change, so each case differs from ValidForm only where
  // it says.
  const auto with = [](auto change) {
    ServerForm form = ValidForm();
    change(form);
    return form;
  };
  using enum ServerBox;
  // Where possible, each case breaks two rules, so the reported one shows the order: empty
  // address, address form, empty port, empty user, empty password, then port range. A name without
  // a dot, such as srv01 or localhost, is refused, while a.b passes. Ports 65536 and 99999999999
  // are refused, but 65535, 0 and abc pass the check.
  const std::vector<Case> cases = {
      {with([](ServerForm& f) { f = ServerForm{}; }), {{"远程IP不能为空!", kAddress}}},
      {with([](ServerForm& f) {
         f.address = "srv01";
         f.port = "";
       }),
       {{"请填写正确的IP或域名!", kAddress}}},
      {with([](ServerForm& f) { f.address = "localhost"; }), {{"请填写正确的IP或域名!", kAddress}}},
      {with([](ServerForm& f) {
         f.port = "";
         f.user = "";
       }),
       {{"远程端口不能为空!", kPort}}},
      {with([](ServerForm& f) {
         f.user = "";
         f.password = "";
       }),
       {{"登录用户名不能为空!", kUser}}},
      {with([](ServerForm& f) {
         f.password = "";
         f.port = "70000";
       }),
       {{"登录密码不能为空!", kPassword}}},
      {with([](ServerForm& f) { f.port = "65536"; }), {{"端口错误", kPort}}},
      {with([](ServerForm& f) { f.port = "99999999999"; }), {{"端口错误", kPort}}},
      {with([](ServerForm& f) { f.port = "65535"; }), std::nullopt},
      {with([](ServerForm& f) { f.port = "0"; }), std::nullopt},
      {with([](ServerForm& f) { f.port = "abc"; }), std::nullopt},
      {with([](ServerForm& f) { f.address = "a.b"; }), std::nullopt},
      {ValidForm(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckServerForm(c.form), c.problem)
        << c.form.address << " / " << c.form.port << " / " << c.form.user;
  }
}

class ServerSubmitTest : public ::testing::Test {
 protected:
  // Loads group g before each test, so submits go to g even though its file does not exist yet.
  ServerSubmitTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    documents_.LoadServerGroup("g");
  }

  void WriteIpDatabase() {
    const std::vector<ipdb::QqwryRange> ranges = {
        {0x01000000, 0x010000FF, "X", "Y"},
        // 192.168.1.0 - 192.168.1.255: 北京 电信
        {0xC0A80100, 0xC0A801FF, "\xB1\xB1\xBE\xA9", "\xB5\xE7\xD0\xC5"},
        {0xC0A80200, 0xC0A802FF, "Z", "W"},
    };
    // Writes the built database as qqwry.dat in the scratch folder. Tests that skip this step get
    // an empty location.
    ASSERT_TRUE(WriteFileAtomically(directory_.path() / "qqwry.dat", ipdb::BuildQqwry(ranges)));
  }

  ServerSubmitResult Submit(const ServerForm& form, const PickedExpiry& expiry,
                            std::optional<std::size_t> index = std::nullopt,
                            bool data_key_stored = true) {
    // A modify passes what the record held before the submit; an add passes an empty SeenRecord.
    const SeenRecord seen = index ? SeeRecord(documents_.servers(), *index) : SeenRecord{};
    return SubmitServerForm(documents_, form, expiry,
                            ServerSaveContext{index, seen, kDataKey, &locator_, data_key_stored});
  }

  // The records of group g as stored on disk.
  JsonDocument Stored(std::string_view group = "g") {
    // A separate document reads the file, so the check sees what was written rather than what
    // documents_ holds in memory.
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup(group);
    return reader.servers();
  }

  std::string Field(const JsonDocument& servers, std::size_t index, std::string_view key) {
    return servers.GetText(RecordFieldPath(index, key));
  }

  std::string GroupBytes(std::string_view group = "g") {
    return ReadWholeFile(directory_.path() / PathFromUtf8(std::string(group) + ".分组"))
        .value_or("missing");
  }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
  IpLocationState locator_;
  // Fixed at kNow, so a new record gets 2024-05-03 as its expiry.
  FixedClock clock_{kNow};
};

TEST_F(ServerSubmitTest, AddStoresTheRecordInOrderWithTheEncipheredPasswordAndToday) {
  WriteIpDatabase();
  const ServerSubmitResult result = Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_));
  EXPECT_EQ(result.change.outcome, SaveOutcome::kSaved);
  EXPECT_EQ(result.message, "服务器添加成功,可以继续添加!");

  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 1u);
  const std::string password = Field(stored, 0, "密码");
  // The stored password equals a fresh encipherment of s3cret with the same key.
  EXPECT_EQ(password, EncryptField("s3cret", kDataKey));
  // Fields are stored in a fixed order, with the location looked up as 北京电信 and the expiry set to
  // today.
  EXPECT_EQ(stored.ToText(),
            R"([{"服务器地址":"192.168.1.10","端口":"3389","用户名":"Administrator",)"
            R"("密码":")" +
                password +
                R"(","备注":"第一台","归属":"北京电信","到期时间":"2024-05-03",)"
                R"("费用":"30"}])");
}

TEST_F(ServerSubmitTest, AddingTwiceInARowStoresTwoRecordsAtTheEnd) {
  const PickedExpiry expiry = PickedExpiry::ForNewRecord(clock_);
  ASSERT_EQ(Submit(ValidForm(), expiry).change.outcome, SaveOutcome::kSaved);
  ServerForm second = ValidForm();
  second.address = "10.0.0.2";
  ASSERT_EQ(Submit(second, expiry).change.outcome, SaveOutcome::kSaved);
  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(Field(stored, 0, "服务器地址"), "192.168.1.10");
  EXPECT_EQ(Field(stored, 1, "服务器地址"), "10.0.0.2");
}

TEST_F(ServerSubmitTest, LocationIsLookedUpOnlyWhenEmptyOrUnknown) {
  WriteIpDatabase();
  struct Case {
    std::string address;
    std::string typed;
    std::string stored;
  };
  // An empty or 未知 location is looked up, and any other text is kept as typed, including 未知IP. For
  // the address a.b the lookup gives 未知IP.
  const std::vector<Case> cases = {
      {"192.168.1.10", "", "北京电信"},
      {"192.168.1.10", "未知", "北京电信"},
      {"192.168.1.10", "未知IP", "未知IP"},
      {"192.168.1.10", "机房A", "机房A"},
      {"a.b", "", "未知IP"},
  };
  // Each submit adds one record, so case i is checked at index i.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ServerForm form = ValidForm();
    form.address = cases[i].address;
    form.location = cases[i].typed;
    ASSERT_EQ(Submit(form, PickedExpiry::ForNewRecord(clock_)).change.outcome, SaveOutcome::kSaved);
    EXPECT_EQ(Field(Stored(), i, "归属"), cases[i].stored) << cases[i].typed;
  }
}

TEST_F(ServerSubmitTest, WithoutADatabaseTheLocationIsStoredEmpty) {
  ASSERT_EQ(Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_)).change.outcome,
            SaveOutcome::kSaved);
  // Without qqwry.dat, the empty location stays empty rather than becoming 未知IP.
  EXPECT_EQ(Field(Stored(), 0, "归属"), "");
}

TEST_F(ServerSubmitTest, RefusedFormWritesNothing) {
  ServerForm form = ValidForm();
  form.port = "65536";
  const ServerSubmitResult result = Submit(form, PickedExpiry::ForNewRecord(clock_));
  EXPECT_EQ(result.change.outcome, SaveOutcome::kNotChanged);
  EXPECT_EQ(result.message, "端口错误");
  // missing is the marker from GroupBytes and shows that no group file was created.
  EXPECT_EQ(GroupBytes(), "missing");
  EXPECT_EQ(RecordCount(documents_.servers()), 0u);
}

TEST_F(ServerSubmitTest, ModifyReadsTheStoredValuesAndRewritesTheRecord) {
  ASSERT_EQ(Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_)).change.outcome,
            SaveOutcome::kSaved);
  ServerForm second = ValidForm();
  second.address = "10.0.0.2";
  second.location = "机房";
  ASSERT_EQ(Submit(second, PickedExpiry::ForNewRecord(clock_)).change.outcome, SaveOutcome::kSaved);

  documents_.LoadServerGroup("g");
  // Reading record 1 back deciphers the password, so the opened form equals what was submitted.
  const ServerForm opened = ReadServerForm(documents_.servers(), 1, kDataKey);
  EXPECT_EQ(opened, second);
  EXPECT_EQ(StoredServerExpiry(documents_.servers(), 1), "2024-05-03");

  const std::string before = GroupBytes();
  PickedExpiry expiry = PickedExpiry::ForStoredText("2024-05-03");
  // Submitting the unchanged form with the stored date still reports success, but nothing is
  // written and the file keeps its bytes.
  const ServerSubmitResult unchanged = Submit(opened, expiry, 1);
  EXPECT_EQ(unchanged.message, "服务器修改成功!");
  EXPECT_EQ(GroupBytes(), before);

  ServerForm changed = opened;
  changed.remark = "改了";
  expiry.Pick(45717.75);  // 2025-03-01 18:00
  // Only record 1 changes; record 0 keeps its remark.
  ASSERT_EQ(Submit(changed, expiry, 1).change.outcome, SaveOutcome::kSaved);
  const JsonDocument stored = Stored();
  ASSERT_EQ(RecordCount(stored), 2u);
  EXPECT_EQ(Field(stored, 0, "备注"), "第一台");
  EXPECT_EQ(Field(stored, 1, "备注"), "改了");
  EXPECT_EQ(Field(stored, 1, "到期时间"), "2025-03-01");
}

TEST_F(ServerSubmitTest, AnUnreadableStoredDateIsKeptUnlessADateIsPicked) {
  // Stored texts that are not a valid date, including the empty text and 2024-02-30, are saved
  // back unchanged.
  for (const std::string stored_date : {"明年三月", "", "2024-02-30"}) {
    documents_.servers().Clear();
    ASSERT_EQ(Submit(ValidForm(), PickedExpiry::ForStoredText(stored_date)).change.outcome,
              SaveOutcome::kSaved);
    EXPECT_EQ(Field(Stored(), 0, "到期时间"), stored_date);

    PickedExpiry picked = PickedExpiry::ForStoredText(stored_date);
    EXPECT_EQ(picked.date(), std::nullopt);
    // Picking a date replaces the kept text. 45415.2 falls on 2024-05-03, as the next check
    // expects.
    picked.Pick(45415.2);
    ASSERT_EQ(Submit(ValidForm(), picked, 0).change.outcome, SaveOutcome::kSaved);
    EXPECT_EQ(Field(Stored(), 0, "到期时间"), "2024-05-03");
  }
  // A readable date written another way is saved in the yyyy-mm-dd form.
  EXPECT_EQ(PickedExpiry::ForStoredText("2024/5/3").TextToSave(), "2024-05-03");
}

TEST_F(ServerSubmitTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere) {
  ASSERT_EQ(Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_)).change.outcome,
            SaveOutcome::kSaved);
  const std::string file_before = GroupBytes();
  const std::string document_before = documents_.servers().ToText();
  steps_.Fail(FailingStep::kReplace);

  // Runs once as an add and once as a modify of record 0.
  for (const std::optional<std::size_t> index : {std::optional<std::size_t>(), {0}}) {
    ServerForm form = ValidForm();
    form.remark = "不会保存";
    const ServerSubmitResult result = Submit(form, PickedExpiry::ForNewRecord(clock_), index);
    EXPECT_EQ(result.change.outcome, SaveOutcome::kSaveFailed);
    EXPECT_EQ(result.message, "保存失败，数据未写入!");
    EXPECT_EQ(GroupBytes(), file_before);
    EXPECT_EQ(documents_.servers().ToText(), document_before);
  }
}

TEST_F(ServerSubmitTest, WithNoGroupInTheFolderTheServerGoesToTheDefaultGroup) {
  AccountDocument fresh(directory_.path(), std::string(kDefaultPassPhrase));
  // fresh has no group loaded and the folder holds none, so the submit creates the 默认 group and
  // reports that it did.
  const ServerSubmitResult result =
      SubmitServerForm(fresh, ValidForm(), PickedExpiry::ForNewRecord(clock_),
                       ServerSaveContext{std::nullopt, {}, kDataKey, &locator_});
  EXPECT_EQ(result.change.outcome, SaveOutcome::kSaved);
  EXPECT_TRUE(result.change.default_group_created);
  EXPECT_EQ(RecordCount(Stored("默认")), 1u);
}

TEST_F(ServerSubmitTest, NoPasswordIsSavedWithADataKeyThatIsNotStored) {
  ASSERT_EQ(Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_)).change.outcome,
            SaveOutcome::kSaved);
  const std::string before = GroupBytes();
  // When the data key is not stored, both the add and the modify are refused and nothing is
  // written.
  for (const std::optional<std::size_t> index : {std::optional<std::size_t>(), {0}}) {
    const ServerSubmitResult result =
        Submit(ValidForm(), PickedExpiry::ForNewRecord(clock_), index, /*data_key_stored=*/false);
    EXPECT_EQ(result.change.outcome, SaveOutcome::kKeyNotStored);
    EXPECT_EQ(result.message, kKeyNotStoredMessage);
    EXPECT_EQ(GroupBytes(), before);
  }
  // The refused add leaves no record in the document either.
  EXPECT_EQ(RecordCount(documents_.servers()), 1u);
}

}  // namespace
}  // namespace tarnwick
