#include "store/record_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/record_operations.h"

namespace tarnwick {
namespace {

// A register of servers, each given as remark, address, location, user; the password is
// not searched.
JsonDocument Servers(const std::vector<std::array<std::string, 4>>& servers) {
  JsonDocument document;
  for (const auto& server : servers) {
    const RecordField fields[] = {
        {server_member::kAddress, server[1]}, {server_member::kPort, "3389"},
        {server_member::kUser, server[3]},    {server_member::kPassword, "secret"},
        {server_member::kRemark, server[0]},  {server_member::kLocation, server[2]}};
    AppendRecord(document, fields);
  }
  return document;
}

TEST(RecordSearchTest, EachSearchedMemberIsFoundIgnoringLatinCaseAndNoOther) {
  const JsonDocument servers = Servers({{"web", "10.0.0.1", "北京", "admin"},
                                        {"数据库 ABC 一号", "db.example.com", "上海", "root"},
                                        {"abc 二号", "10.0.0.3", "广州", "Dev"}});
  const SearchTexts texts(servers, kServerSearchMembers);
  ASSERT_EQ(texts.size(), 3u);
  struct Case {
    std::string text;
    std::optional<std::size_t> record;
  };
  const std::vector<Case> cases = {
      {"abc", 1},
      {"ABC", 1},
      {"aBc 二", 2},
      {"二号", 2},
      {"WEB", 0},
      {"DB.Example", 1},
      {"10.0.0.3", 2},
      {"上海", 1},
      {"dev", 2},
      {"ROOT", 1},
      {"secret", std::nullopt},
      {"3389", std::nullopt},
      {"xyz", std::nullopt},
      {"", std::nullopt},
      // A text is not found across two members.
      {"weB10.0", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts.Find(0, texts.size(), c.text), c.record) << c.text;
  }
  EXPECT_TRUE(texts.Holds(1, "上海"));
  EXPECT_FALSE(texts.Holds(0, "上海"));
  EXPECT_FALSE(texts.Holds(3, "web"));
  // Non-Latin letters keep their case: only A-Z fold.
  const SearchTexts greek(Servers({{"ΑΒΓ", "", "", ""}}), kServerSearchMembers);
  EXPECT_FALSE(greek.Holds(0, "αβγ"));
  EXPECT_TRUE(greek.Holds(0, "ΑΒΓ"));
}

TEST(RecordSearchTest, AccountsAreSearchedInAccountRemarkAndNotes) {
  JsonDocument accounts;
  const RecordField fields[] = {{account_member::kAccount, "alice"},
                                {account_member::kPassword, "pw"},
                                {account_member::kRemark, "邮箱"},
                                {account_member::kNotes, "renewed IN May"}};
  AppendRecord(accounts, fields);
  const SearchTexts texts(accounts, kAccountSearchMembers);
  for (const char* text : {"ALICE", "邮箱", "in may"}) {
    EXPECT_TRUE(texts.Holds(0, text)) << text;
  }
  EXPECT_FALSE(texts.Holds(0, "pw"));
}

// Groups g0..g3; the search goes from a place to the end of its group, through the groups
// after it round the end, and back to the records before the place.
class GroupSearchTest : public ::testing::Test {
 protected:
  GroupSearchTest() {
    groups_.push_back(
        SearchTexts(Servers({{"hit", "", "", ""}, {"x", "", "", ""}}), kServerSearchMembers));
    groups_.push_back(SearchTexts(Servers({{"x", "", "", ""}}), kServerSearchMembers));
    groups_.push_back(
        SearchTexts(Servers({{"x", "", "", ""}, {"HIT", "", "", ""}, {"hit", "", "", ""}}),
                    kServerSearchMembers));
    groups_.push_back(SearchTexts(Servers({}), kServerSearchMembers));
  }
  std::optional<SearchPlace> Find(SearchPlace from, std::string_view text = "hit") {
    return FindRecordFrom(groups_.size(), from, text, [this](std::size_t group) {
      ++asked_[group];
      return unreadable_ == group ? nullptr : &groups_[group];
    });
  }

  std::vector<SearchTexts> groups_;
  std::map<std::size_t, int> asked_;
  std::size_t unreadable_ = 99;
};

TEST_F(GroupSearchTest, TheNextHitComesFromThePlaceOnRoundTheEnd) {
  struct Case {
    SearchPlace from;
    std::optional<SearchPlace> hit;
  };
  const std::vector<Case> cases = {
      {{0, 0}, SearchPlace{0, 0}},                               // the group on show first
      {{0, 1}, SearchPlace{2, 1}},                               // then the groups after it
      {{2, 2}, SearchPlace{2, 2}}, {{2, 3}, SearchPlace{0, 0}},  // round the end
      {{1, 0}, SearchPlace{2, 1}}, {{3, 0}, SearchPlace{0, 0}},
      {{0, 5}, SearchPlace{2, 1}},  // a place past the end of its group
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.from), c.hit) << c.from.group << "/" << c.from.record;
  }
}

TEST_F(GroupSearchTest, TheRecordsBeforeThePlaceComeLastAndEachGroupIsReadOnce) {
  groups_[2] = SearchTexts(Servers({{"x", "", "", ""}}), kServerSearchMembers);
  // The only hit lies before the place, in its own group.
  EXPECT_EQ(Find({0, 1}), (SearchPlace{0, 0}));
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    EXPECT_EQ(asked_[group], 1) << group;
  }
}

TEST_F(GroupSearchTest, AMissAnEmptyTextAndAnUnreadableGroup) {
  EXPECT_EQ(Find({1, 0}, "nowhere"), std::nullopt);
  EXPECT_EQ(Find({1, 0}, ""), std::nullopt);
  unreadable_ = 2;
  EXPECT_EQ(Find({0, 1}), (SearchPlace{0, 0}));
  EXPECT_EQ(FindRecordFrom(0, {0, 0}, "hit", [](std::size_t) { return nullptr; }), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
