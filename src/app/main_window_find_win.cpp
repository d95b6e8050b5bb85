// "查找..." (Ctrl+F) and "查找下一个" (F3) on either page: the servers of every group, the
// group on show first, or the accounts. A hit in another group shows that group; the
// record found is selected and shown. The other groups are read from their files through
// the loader of the group files, and what is searched in them is kept while the files
// stay as they were (see group_search_texts.h); once start-up has shown the lists they are
// read ahead in the background, so that the first search finds them read.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/program.h"
#include "servers/group_search_texts.h"
#include "store/record_search.h"
#include "ui/input_box_win.h"

namespace tarnwick {
namespace {

constexpr std::string_view kFindTitle = "查找";
constexpr std::string_view kServerFindPrompt = "查找服务器（备注、IP、归属、用户）：";
constexpr std::string_view kAccountFindPrompt = "查找账号（账号、备注、记录）：";

// The texts of each group asked for: the group on show from its document, the others
// from what is kept of their files.
class GroupTexts {
 public:
  GroupTexts(const Program& program, GroupSearchTexts& kept, std::vector<std::string> groups,
             std::size_t shown)
      : program_(program),
        kept_(kept),
        groups_(std::move(groups)),
        shown_(shown),
        shown_texts_(program.documents.servers(), kServerSearchMembers) {}

  // Once the search leaves the group on show, the other groups are read ahead together.
  const SearchTexts* Of(std::size_t group) {
    if (group == shown_) {
      return &shown_texts_;
    }
    if (!read_ahead_) {
      std::vector<std::string> others = groups_;
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(shown_));
      kept_.ReadAhead(program_.directory, program_.pass_phrase, others);
      read_ahead_ = true;
    }
    held_.push_back(kept_.Of(program_.directory, program_.pass_phrase, groups_[group]));
    return held_.back().get();
  }

 private:
  const Program& program_;
  GroupSearchTexts& kept_;
  std::vector<std::string> groups_;
  std::size_t shown_;
  SearchTexts shown_texts_;
  // The texts of the other groups asked for, held until the search ends.
  std::vector<std::shared_ptr<const SearchTexts>> held_;
  bool read_ahead_ = false;
};

}  // namespace

void MainWindow::ReadGroupsAheadForSearch() {
  std::vector<std::string> others = group_selector_.Entries();
  std::erase(others, group_selector_.Selected());
  group_search_texts_.ReadAheadInBackground(program_.directory, program_.pass_phrase,
                                            std::move(others));
}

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
  GroupTexts texts(program_, group_search_texts_, groups, shown_index);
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
