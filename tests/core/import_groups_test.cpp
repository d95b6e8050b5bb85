// The groups an import keeps from its source: their names, the preview against each
// group, the plan of one save per group and the saves themselves.
#include "servers/import_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/failing_write_steps.h"
#include "fixtures/scratch_directory.h"
#include "servers/groups.h"
#include "servers/server_import.h"
#include "store/file_io.h"
#include "store/group_file_name.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// The data key handed to every import run in these tests.
constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

TEST(ImportGroupsTest, ASourceGroupNameIsMadeUsable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Web", "Web"},
      {"  客户A/Web  ", "客户A／Web"},
      {"a\\b:c*d?e\"f<g>h|i", "a＼b：c＊d？e＂f＜g＞h｜i"},
      {"tab\there", "tabhere"},
      {"末尾. . ", "末尾"},
      {"...", ""},
      {"", ""},
      {"con", "con(导入)"},
      {"NUL.txt", "NUL(导入).txt"},
      {std::string(100, 'x'), std::string(80, 'x')},
      {std::string(79, 'x') + "分组", std::string(79, 'x') + "分"},
  };
  // Traced: reserved characters become full-width forms and tabs are dropped. Outer blanks and
  // trailing dots and blanks are trimmed, and a name that trims to nothing stays empty. Device
  // names get (导入) before any extension. Length is cut to 80 characters, so 79 'x' plus "分组" keeps
  // only "分".
  for (const auto& [source, usable] : cases) {
    const std::string name = UsableGroupName(source);
    EXPECT_EQ(name, usable) << source;
    // An empty result means no group, so only non-empty results are checked as new names.
    if (!name.empty()) {
      EXPECT_EQ(CheckNewGroupName(".", name), NewGroupCheck::kUsable) << source;
    }
  }
}

TEST(ImportGroupsTest, SourceGroupsGoToExistingGroupsInAnyCaseOrNewOnesButNeverTheDefault) {
  // Destinations match existing groups in any letter case; other names are made usable. The
  // target's own name maps to the empty destination, which stands for the target itself.
  const ImportGroupNames names({"Web", "默认", "测试"}, "当前");
  EXPECT_EQ(names.DestinationOf("web"), "Web");
  EXPECT_EQ(names.DestinationOf("a/b"), "a／b");
  EXPECT_EQ(names.DestinationOf("默认"), "默认") << "an existing 默认 is added to";
  EXPECT_EQ(names.DestinationOf(""), "");
  EXPECT_EQ(names.DestinationOf("当前"), "") << "the target's own name is the target";
  EXPECT_TRUE(names.Exists("WEB"));
  EXPECT_FALSE(names.Exists("a／b"));
  const ImportGroupNames without_default({"Web"}, "");
  // With no existing 默认, a source group of that name gets (导入), so no new group named 默认 is made.
  EXPECT_EQ(without_default.DestinationOf("默认"), "默认(导入)");
}

// Builds a source server with fixed login fields; only the address and source group vary between
// tests.
ImportedServer Server(std::string address, std::string group) {
  ImportedServer server;
  server.address = std::move(address);
  server.user = "admin";
  server.password = "pw";
  server.group = std::move(group);
  return server;
}

class ImportIntoGroupsTest : public ::testing::Test {
 protected:
  // directory_ and steps_ are declared before documents_, so both exist when it is built. Because
  // the document saves through steps_, a test can make later saves fail. The constructor then
  // writes the groups 当前 and Web with one server each.
  ImportIntoGroupsTest() : documents_(directory_.path(), std::string(kDefaultPassPhrase), steps_) {
    Write("当前", {"1.1.1.1"});
    Write("Web", {"2.2.2.2"});
  }

  void Write(std::string_view group, const std::vector<std::string>& addresses) {
    documents_.LoadServerGroup(group);
    std::vector<ServerRecordTexts> servers;
    for (const std::string& address : addresses) {
      servers.push_back({address, "3389", "u", "", "", "2024-05-03", "", ""});
    }
    ASSERT_TRUE(Saved(AddServers(documents_, servers).outcome));
  }

  std::vector<std::string> Addresses(std::string_view group) {
    // A fresh document reads the group from disk, so the result is what was saved and not what
    // documents_ holds in memory.
    AccountDocument reader(directory_.path(), std::string(kDefaultPassPhrase));
    reader.LoadServerGroup(group);
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < RecordCount(reader.servers()); ++i) {
      addresses.push_back(reader.servers().GetText(RecordFieldPath(i, "服务器地址")));
    }
    return addresses;
  }

  // The preview by the source's groups into the group 当前.
  std::vector<ImportPreviewRow> Preview(std::vector<ImportedServer> servers,
                                        const ImportGroupNames& names) {
    documents_.LoadServerGroup("当前");
    target_ = documents_.servers();
    return PreviewImport(std::move(servers),
                         {target_, &names, [this](const std::string& group) -> const JsonDocument& {
                            AccountDocument reader(directory_.path(),
                                                   std::string(kDefaultPassPhrase));
                            reader.LoadServerGroup(group);
                            // The loader must return a reference, so each group read is stored in
                            // loaded_. Entries of a std::map stay in place as it grows, while
                            // reader is gone once the lambda returns.
                            return loaded_[group] = reader.servers();
                          }});
  }

  GroupImportResult Import(std::span<const ImportGroupPlan> plans) {
    return ImportPlannedGroups(documents_, plans, {kDataKey, true, nullptr, "2024-06-03"});
  }

  ScratchDirectory directory_;
  FailingWriteSteps steps_;
  AccountDocument documents_;
  JsonDocument target_;
  std::map<std::string, JsonDocument> loaded_;
};

TEST_F(ImportIntoGroupsTest, EachRowIsCheckedAgainstTheGroupItGoesTo) {
  const ImportGroupNames names(*ListGroupNames(directory_.path()), "当前");
  const std::vector<ImportPreviewRow> rows = Preview(
      {Server("1.1.1.1", ""), Server("2.2.2.2", ""), Server("2.2.2.2", "web"),
       Server("1.1.1.1", "客户/DB"), Server("1.1.1.1", "客户/db"), Server("3.3.3.3", "当前")},
      names);
  struct Expected {
    std::string group;
    ImportRowState state;
  };
  using enum ImportRowState;
  const std::vector<Expected> expected = {{"", kDuplicate},         {"", kNew},
                                          {"Web", kDuplicate},      {"客户／DB", kNew},
                                          {"客户／db", kDuplicate}, {"", kNew}};
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].group, expected[i].group) << i;
    EXPECT_EQ(rows[i].state, expected[i].state) << i;
  }
  // True for a server naming a group, false when the only server names none.
  EXPECT_TRUE(HasSourceGroups(std::vector<ImportedServer>{Server("1.1.1.1", "x")}));
  EXPECT_FALSE(HasSourceGroups(std::vector<ImportedServer>{Server("1.1.1.1", "")}));
}

TEST_F(ImportIntoGroupsTest, OneSavePerGroupTheTargetFirstAndNewGroupsMade) {
  const ImportGroupNames names(*ListGroupNames(directory_.path()), "当前");
  std::vector<ImportPreviewRow> rows =
      Preview({Server("4.4.4.4", "新/组"), Server("5.5.5.5", "Web"), Server("6.6.6.6", ""),
               Server("7.7.7.7", "新/组"), Server("8.8.8.8", "新/组")},
              names);
  rows[4].ticked = false;
  // Plans come out target first, then groups in the order rows first name them. Only the group
  // that does not exist yet is marked for creation.
  const std::vector<ImportGroupPlan> plans = PlanImport(rows, "当前", false, names);
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_EQ(plans[0].group, "当前");
  EXPECT_FALSE(plans[0].create);
  EXPECT_EQ(plans[1].group, "新／组");
  EXPECT_TRUE(plans[1].create);
  EXPECT_EQ(plans[1].servers.size(), 2u);
  EXPECT_EQ(plans[2].group, "Web");
  EXPECT_FALSE(plans[2].create);

  const GroupImportResult result = Import(plans);
  EXPECT_EQ(result.failed_group, "");
  EXPECT_EQ(result.servers, 4u);
  EXPECT_EQ(result.groups, (std::vector<std::string>{"当前", "新／组", "Web"}));
  EXPECT_TRUE(result.groups_created);
  EXPECT_EQ(Addresses("当前"), (std::vector<std::string>{"1.1.1.1", "6.6.6.6"}));
  EXPECT_EQ(Addresses("新／组"), (std::vector<std::string>{"4.4.4.4", "7.7.7.7"}));
  EXPECT_EQ(Addresses("Web"), (std::vector<std::string>{"2.2.2.2", "5.5.5.5"}));
  EXPECT_TRUE(documents_.undo_history().CanUndo(*GroupFilePath(directory_.path(), "新／组")))
      << "a save into a new group can be taken back like any other";
}

TEST_F(ImportIntoGroupsTest, ANewTargetNamedLikeASourceGroupIsOneGroupWithoutRepeats) {
  const ImportGroupNames names(*ListGroupNames(directory_.path()), "");
  std::vector<ImportPreviewRow> rows =
      Preview({Server("4.4.4.4", ""), Server("4.4.4.4", "Neu"), Server("5.5.5.5", "neu")}, names);
  const std::vector<ImportGroupPlan> plans = PlanImport(rows, "NEU", true, names);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].group, "NEU");
  EXPECT_TRUE(plans[0].create);
  ASSERT_EQ(plans[0].servers.size(), 2u);
  EXPECT_EQ(plans[0].servers[1].address, "5.5.5.5");
}

TEST_F(ImportIntoGroupsTest, AGroupThatCannotBeWrittenStopsTheImportAndLeavesNoEmptyGroup) {
  const ImportGroupNames names(*ListGroupNames(directory_.path()), "当前");
  const std::vector<ImportPreviewRow> rows = Preview(
      {Server("4.4.4.4", "Web"), Server("5.5.5.5", "新组"), Server("6.6.6.6", "Web2")}, names);
  const std::vector<ImportGroupPlan> plans = PlanImport(rows, "当前", false, names);
  ASSERT_EQ(plans.size(), 3u);
  // No server goes to 当前 here, so the first plan is Web. Saving it alone first shows that an
  // earlier save stays on disk when a later one fails.
  const GroupImportResult first = Import(std::span(plans).first(1));
  ASSERT_EQ(first.groups, std::vector<std::string>{"Web"});
  EXPECT_FALSE(first.groups_created);

  // From here the replace step fails, so the next plan, 新组, fails to save and the run stops there.
  steps_.Fail(FailingStep::kReplace);
  const GroupImportResult result = Import(std::span(plans).subspan(1));
  EXPECT_EQ(result.failed_group, "新组");
  EXPECT_EQ(result.failure.outcome, SaveOutcome::kSaveFailed);
  EXPECT_TRUE(result.groups.empty());
  EXPECT_FALSE(result.groups_created);
  EXPECT_EQ(CheckNewGroupName(directory_.path(), "新组"), NewGroupCheck::kUsable)
      << "the failed save left no file of the new group";
  EXPECT_EQ(CheckNewGroupName(directory_.path(), "Web2"), NewGroupCheck::kUsable)
      << "nothing after the failed group is tried";
  EXPECT_EQ(Addresses("Web"), (std::vector<std::string>{"2.2.2.2", "4.4.4.4"}));
}

// The system's write steps, with a look at the directory before and after each of them:
// what a kill at that moment would leave behind.
class WatchedWriteSteps final : public FileWriteSteps {
 public:
  // Each step looks at the directory, then hands over to a fresh SystemFileWriteSteps.
  // ReplaceTarget looks again after the new file is in place.
  explicit WatchedWriteSteps(std::function<void()> look) : look_(std::move(look)) {}

  std::unique_ptr<WritableFile> CreateNewFile(const std::filesystem::path& file) const override {
    look_();
    return SystemFileWriteSteps().CreateNewFile(file);
  }
  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override {
    look_();
    const bool replaced = SystemFileWriteSteps().ReplaceTarget(replacement, target);
    look_();
    return replaced;
  }
  bool RemoveFile(const std::filesystem::path& file) const override {
    look_();
    return SystemFileWriteSteps().RemoveFile(file);
  }

 private:
  std::function<void()> look_;
};

TEST_F(ImportIntoGroupsTest, AKillAtAnyStepLeavesNoNewGroupWithoutItsServers) {
  const ImportGroupNames names(*ListGroupNames(directory_.path()), "当前");
  const std::vector<ImportPreviewRow> rows =
      Preview({Server("4.4.4.4", "新A"), Server("5.5.5.5", "新A"), Server("6.6.6.6", "新B"),
               Server("7.7.7.7", "Web")},
              names);
  const std::vector<ImportGroupPlan> plans = PlanImport(rows, "当前", false, names);
  const std::map<std::string, std::vector<std::string>> planned = {{"新A", {"4.4.4.4", "5.5.5.5"}},
                                                                   {"新B", {"6.6.6.6"}}};
  int looks = 0;
  // At every look, a planned new group that already has a file must already hold all its planned
  // servers in order. An empty or partial new group fails the test.
  const WatchedWriteSteps steps([&] {
    ++looks;
    for (const auto& [group, addresses] : planned) {
      if (CheckNewGroupName(directory_.path(), group) == NewGroupCheck::kExists) {
        EXPECT_EQ(Addresses(group), addresses) << group << " at look " << looks;
      }
    }
  });
  // A separate document on the watched steps, so the fixture's own setup saves are not looked at.
  AccountDocument documents(directory_.path(), std::string(kDefaultPassPhrase), steps);
  const GroupImportResult result =
      ImportPlannedGroups(documents, plans, {kDataKey, true, nullptr, "2024-06-03"});
  EXPECT_EQ(result.groups, (std::vector<std::string>{"新A", "新B", "Web"}));
  EXPECT_TRUE(result.groups_created);
  EXPECT_GE(looks, 9) << "three saves, each looked at before and after its steps";
  EXPECT_EQ(Addresses("新B"), planned.at("新B"));
}

}  // namespace
}  // namespace tarnwick
