// "查找..." (Ctrl+F) and "查找下一个" (F3) on either page: the servers of every group, the
// group on show first, or the accounts. A hit in another group shows that group; the
// record found is selected and shown. The other groups are read from their files for the
// search only, through the loader of the group files.
#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "store/account_document.h"
#include "store/record_search.h"
#include "ui/input_box_win.h"

namespace tarnwick {
namespace {

constexpr std::string_view kFindTitle = "查找";
constexpr std::string_view kServerFindPrompt = "查找服务器（备注、IP、归属、用户）：";
constexpr std::string_view kAccountFindPrompt = "查找账号（账号、备注、记录）：";

// The texts of each group asked for, each read once per search.
class GroupTexts {
 public:
  GroupTexts(const Program& program, std::vector<std::string> groups, std::size_t shown)
      : program_(program), groups_(std::move(groups)), shown_(shown) {}

  // A group that could not be read has no records.
  const SearchTexts* Of(std::size_t group) {
    auto found = texts_.find(group);
    if (found == texts_.end()) {
      found = texts_.emplace(group, Read(group)).first;
    }
    return &found->second;
  }

 private:
  SearchTexts Read(std::size_t group) const {
    if (group == shown_) {
      return SearchTexts(program_.documents.servers(), kServerSearchMembers);
    }
    AccountDocument reader(program_.directory, program_.pass_phrase);
    reader.LoadServerGroup(groups_[group]);
    return SearchTexts(reader.servers(), kServerSearchMembers);
  }

  const Program& program_;
  std::vector<std::string> groups_;
  std::size_t shown_;
  std::map<std::size_t, SearchTexts> texts_;
};

}  // namespace

void MainWindow::FindCommand() {
  const int page = CurrentPage();
  const std::optional<std::string> text =
      AskText(window_, kFindTitle, page == kServerPage ? kServerFindPrompt : kAccountFindPrompt,
              find_text_[page]);
  if (!text || text->empty()) {
    return;
  }
  find_text_[page] = *text;
  FindFrom(page, false);
}

// Without a text searched for before on the page, asks for one.
void MainWindow::FindNextCommand() {
  const int page = CurrentPage();
  if (find_text_[page].empty()) {
    FindCommand();
    return;
  }
  FindFrom(page, true);
}

// From the first record of the register on show, or from the one after the selected.
void MainWindow::FindFrom(int page, bool after_selection) {
  const std::string& text = find_text_[page];
  const int selected =
      page == kServerPage ? server_list_.SelectedIndex() : account_list_.SelectedIndex();
  const std::size_t first =
      after_selection && selected >= 0 ? static_cast<std::size_t>(selected) + 1 : 0;
  if (page == kAccountPage) {
    const SearchTexts accounts(program_.documents.accounts(), kAccountSearchMembers);
    if (const auto hit =
            FindRecordFrom(1, {0, first}, text, [&accounts](std::size_t) { return &accounts; })) {
      account_list_.SelectAndShow(static_cast<int>(hit->record));
    } else {
      ShowBalloon(kNotFoundNote);
    }
    return;
  }
  const std::vector<std::string> groups = group_selector_.Entries();
  const std::string shown = group_selector_.Selected();
  const auto at = std::find(groups.begin(), groups.end(), shown);
  if (at == groups.end()) {
    ShowBalloon(kNotFoundNote);
    return;
  }
  const auto shown_index = static_cast<std::size_t>(at - groups.begin());
  GroupTexts texts(program_, groups, shown_index);
  const std::optional<SearchPlace> hit =
      FindRecordFrom(groups.size(), {shown_index, first}, text,
                     [&texts](std::size_t group) { return texts.Of(group); });
  if (!hit) {
    ShowBalloon(kNotFoundNote);
    return;
  }
  if (hit->group != shown_index && group_selector_.Select(groups[hit->group])) {
    FillServerList();
  }
  server_list_.SelectAndShow(static_cast<int>(hit->record));
}

}  // namespace tarnwick
