// Times a search across 50 groups of 1,000 servers as "查找..." runs it: the group on show
// from its document, the other 49 read from their files through the loader of the group
// files (read ahead on the machine's processors once the search leaves the group on show), and a
// text found nowhere, so that every server is looked at. The first search reads every file; a
// search again (as "查找下一个" pressed again) finds the files as they were read. Prints the median
// of each, in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scale_registers.h"
#include "servers/group_search_texts.h"
#include "store/account_document.h"
#include "store/pass_phrase.h"
#include "store/record_search.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGroups = 50;
constexpr int kServersPerGroup = 1'000;
constexpr int kRuns = 9;
constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
constexpr std::string_view kMissing = "找不到的文字";

std::string GroupName(int group) {
  return "分组" + std::to_string(100 + group);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One search from the first server of the group on show round all groups.
double TimeSearch(const std::filesystem::path& directory, const tarnwick::JsonDocument& shown,
                  tarnwick::GroupSearchTexts& kept) {
  const auto start = Clock::now();
  const tarnwick::SearchTexts shown_texts(shown, tarnwick::kServerSearchMembers);
  bool read_ahead = false;
  // The texts of the other groups, held until the search ends as the window holds them.
  std::vector<std::shared_ptr<const tarnwick::SearchTexts>> held;
  const auto hit = tarnwick::FindRecordFrom(
      kGroups, {0, 0}, kMissing, [&](std::size_t group) -> const tarnwick::SearchTexts* {
        if (group == 0) {
          return &shown_texts;
        }
        // As the window does once the search leaves the group on show.
        if (!read_ahead) {
          std::vector<std::string> others;
          for (int other = 1; other < kGroups; ++other) {
            others.push_back(GroupName(other));
          }
          kept.ReadAhead(directory, tarnwick::kDefaultPassPhrase, others);
          read_ahead = true;
        }
        held.push_back(
            kept.Of(directory, tarnwick::kDefaultPassPhrase, GroupName(static_cast<int>(group))));
        return held.back().get();
      });
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (hit) {
    std::fprintf(stderr, "the missing text was found\n");
  }
  return elapsed;
}

}  // namespace

int main() {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / "tarnwick-group-search-timed";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const tarnwick::demo::ScaleContext context{kDataKey, 45415.0};
  for (int group = 0; group < kGroups; ++group) {
    tarnwick::AccountDocument documents(directory, std::string(tarnwick::kDefaultPassPhrase));
    if (!tarnwick::demo::AppendManyServers(documents.servers(), kServersPerGroup, context) ||
        !documents.SaveServerGroupAs(GroupName(group)).saved) {
      std::fprintf(stderr, "the groups could not be written\n");
      return 1;
    }
  }
  // Files written just now are read again by every search: they are aged as files a user
  // left since the last session.
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::filesystem::last_write_time(entry.path(), long_ago);
  }
  tarnwick::AccountDocument shown(directory, std::string(tarnwick::kDefaultPassPhrase));
  shown.LoadServerGroup(GroupName(0));
  std::vector<double> first;
  std::vector<double> again;
  for (int run = 0; run < kRuns; ++run) {
    tarnwick::GroupSearchTexts kept;
    first.push_back(TimeSearch(directory, shown.servers(), kept));
    again.push_back(TimeSearch(directory, shown.servers(), kept));
  }
  std::printf("search of %d groups of %d servers, a miss: first_ms=%.1f again_ms=%.1f\n", kGroups,
              kServersPerGroup, Median(first), Median(again));
  std::filesystem::remove_all(directory);
  return 0;
}
