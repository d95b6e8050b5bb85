#include "servers/group_search_texts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

// A file written this shortly before it was read may have been written again within the
// same tick of the file system's clock, unseen by its last-write time: it is read anew.
constexpr std::chrono::seconds kSettledWrite{2};

// Files read at once by a read-ahead: the machine's processors, within bounds.
constexpr unsigned kMostReaders = 4;

SearchTexts ReadGroup(const std::filesystem::path& directory, std::string_view pass_phrase,
                      std::string_view group) {
  AccountDocument reader(directory, std::string(pass_phrase));
  reader.LoadServerGroup(group);
  return SearchTexts(reader.servers(), kServerSearchMembers);
}

FileLook GlanceAtGroup(const std::filesystem::path& directory, std::string_view group) {
  const std::optional<std::filesystem::path> file = GroupFilePath(directory, group);
  return file ? GlanceAtFile(*file) : FileLook{};
}

}  // namespace

bool GroupSearchTexts::StillAsRead(const Entry& entry, const FileLook& glance) {
  const FileIdentity& before = entry.glance.identity;
  const FileIdentity& now = glance.identity;
  return entry.glance.state == FileLook::State::kFound && glance.state == FileLook::State::kFound &&
         before.size == now.size && before.last_write && now.last_write &&
         *before.last_write == *now.last_write &&
         *before.last_write + kSettledWrite < entry.read_at;
}

const SearchTexts& GroupSearchTexts::Of(const std::filesystem::path& directory,
                                        std::string_view pass_phrase, std::string_view group) {
  const FileLook glance = GlanceAtGroup(directory, group);
  auto found = entries_.find(group);
  if (found != entries_.end() && StillAsRead(found->second, glance)) {
    return found->second.texts;
  }
  Entry entry{glance, std::filesystem::file_time_type::clock::now(),
              ReadGroup(directory, pass_phrase, group)};
  if (found != entries_.end()) {
    found->second = std::move(entry);
    return found->second.texts;
  }
  return entries_.emplace(std::string(group), std::move(entry)).first->second.texts;
}

void GroupSearchTexts::ReadAhead(const std::filesystem::path& directory,
                                 std::string_view pass_phrase,
                                 std::span<const std::string> groups) {
  std::vector<std::string> stale;
  for (const std::string& group : groups) {
    const auto found = entries_.find(group);
    if (found == entries_.end() || !StillAsRead(found->second, GlanceAtGroup(directory, group))) {
      stale.push_back(group);
    }
  }
  if (stale.size() < 2) {
    return;
  }
  std::vector<std::optional<Entry>> read(stale.size());
  std::atomic<std::size_t> next{0};
  const auto reader = [&] {
    for (std::size_t i = next++; i < stale.size(); i = next++) {
      const FileLook glance = GlanceAtGroup(directory, stale[i]);
      read[i].emplace(Entry{glance, std::filesystem::file_time_type::clock::now(),
                            ReadGroup(directory, pass_phrase, stale[i])});
    }
  };
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) {
    threads.emplace_back(reader);
  }
  reader();
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (std::size_t i = 0; i < stale.size(); ++i) {
    entries_.insert_or_assign(stale[i], std::move(*read[i]));
  }
}

}  // namespace tarnwick
