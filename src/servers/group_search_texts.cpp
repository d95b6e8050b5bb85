/*
 * Caches each group's search texts, built from its servers and keyed by group name under mutex_.
 * An entry is reused while a fresh glance at the group file shows the same size and last-write
 * time, written well before the read. Of serves one group and reads on a miss. ReadAhead reads
 * every stale group on up to four threads. ReadAheadInBackground reads stale groups one at a time
 * on a lowered-priority thread, which StopBackground, also run by the destructor, ends between
 * groups.
 */
#include "servers/group_search_texts.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "base/thread_priority.h"
#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

// A file written this shortly before it was read may have been written again within the
// same tick of the file system's clock, unseen by its last-write time: it is read anew.
constexpr std::chrono::seconds kSettledWrite{2};

// Files read at once by a read-ahead: the machine's processors, within bounds.
constexpr unsigned kMostReaders = 4;

FileLook GlanceAtGroup(const std::filesystem::path& directory, std::string_view group) {
  const std::optional<std::filesystem::path> file = GroupFilePath(directory, group);
  return file ? GlanceAtFile(*file) : FileLook{};
}

}  // namespace

GroupSearchTexts::~GroupSearchTexts() {
  StopBackground();
}

// Reuse needs both glances to have found the file with equal sizes and known, equal write times.
// The write must also fall strictly more than two seconds before the read, so a file written at t
// and read at t + 2 s is read again.
bool GroupSearchTexts::StillAsRead(const Entry& entry, const FileLook& glance) {
  const FileIdentity& before = entry.glance.identity;
  const FileIdentity& now = glance.identity;
  return entry.glance.state == FileLook::State::kFound && glance.state == FileLook::State::kFound &&
         before.size == now.size && before.last_write && now.last_write &&
         *before.last_write == *now.last_write &&
         *before.last_write + kSettledWrite < entry.read_at;
}

GroupSearchTexts::Entry GroupSearchTexts::Read(const std::filesystem::path& directory,
                                               std::string_view pass_phrase,
                                               std::string_view group) {
  // The glance is taken before the read, so a write during the read changes the next glance and
  // forces a new read.
  Entry entry{GlanceAtGroup(directory, group), std::filesystem::file_time_type::clock::now(),
              nullptr, false};
  AccountDocument reader(directory, std::string(pass_phrase));
  // Only kInUse marks the entry as one not to keep; any other load result is cached.
  entry.opened = reader.LoadServerGroup(group) != RegisterLoad::kInUse;
  entry.texts = std::make_shared<const SearchTexts>(reader.servers(), kServerSearchMembers);
  return entry;
}

// A file that could not be opened (another program held it) is read again next time.
void GroupSearchTexts::Keep(const std::string& group, Entry entry) {
  if (!entry.opened) {
    return;
  }
  const std::lock_guard lock(mutex_);
  entries_.insert_or_assign(group, std::move(entry));
}

std::shared_ptr<const SearchTexts> GroupSearchTexts::Of(const std::filesystem::path& directory,
                                                        std::string_view pass_phrase,
                                                        std::string_view group) {
  const FileLook glance = GlanceAtGroup(directory, group);
  {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(group);
    // The lock is released before reading, so a slow read does not block other lookups. Two
    // callers that both miss read the file twice, and the later Keep wins.
    if (found != entries_.end() && StillAsRead(found->second, glance)) {
      return found->second.texts;
    }
  }
  Entry entry = Read(directory, pass_phrase, group);
  std::shared_ptr<const SearchTexts> texts = entry.texts;
  Keep(std::string(group), std::move(entry));
  return texts;
}

std::vector<std::string> GroupSearchTexts::Stale(const std::filesystem::path& directory,
                                                 std::span<const std::string> groups) const {
  std::vector<std::string> stale;
  for (const std::string& group : groups) {
    const FileLook glance = GlanceAtGroup(directory, group);
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(group);
    if (found == entries_.end() || !StillAsRead(found->second, glance)) {
      stale.push_back(group);
    }
  }
  return stale;
}

void GroupSearchTexts::ReadAhead(const std::filesystem::path& directory,
                                 std::string_view pass_phrase,
                                 std::span<const std::string> groups) {
  const std::vector<std::string> stale = Stale(directory, groups);
  // With fewer than two stale groups no threads are started; Of reads a single one on demand.
  if (stale.size() < 2) {
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto reader = [&] {
    // Each thread claims the next index with an atomic increment, so every stale group is read by
    // exactly one thread.
    for (std::size_t i = next++; i < stale.size(); i = next++) {
      Keep(stale[i], Read(directory, pass_phrase, stale[i]));
    }
  };
  // hardware_concurrency may report 0, which the clamp turns into 1. The calling thread is one of
  // the readers, so a count of 4 starts 3 more threads.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) {
    threads.emplace_back(reader);
  }
  reader();
  for (std::thread& thread : threads) {
    thread.join();
  }
}

void GroupSearchTexts::ReadAheadInBackground(std::filesystem::path directory,
                                             std::string pass_phrase,
                                             std::vector<std::string> groups) {
  // Any earlier background read is stopped and joined before the flag is cleared, so at most one
  // background thread exists.
  StopBackground();
  stop_background_ = false;
  background_ = std::thread([this, directory = std::move(directory),
                             pass_phrase = std::move(pass_phrase), groups = std::move(groups)] {
    LowerCallingThreadPriority();
    for (const std::string& group : groups) {
      // The flag is checked only between groups, so a stop waits for the group being read to
      // finish.
      if (stop_background_) {
        return;
      }
      const std::string one[] = {group};
      // Each group is checked just before it is read, so groups that Of or ReadAhead cached in the
      // meantime are skipped.
      if (!Stale(directory, one).empty()) {
        Keep(group, Read(directory, pass_phrase, group));
      }
    }
  });
}

void GroupSearchTexts::FinishReadingAhead() {
  if (background_.joinable()) {
    background_.join();
  }
}

void GroupSearchTexts::StopBackground() {
  stop_background_ = true;
  FinishReadingAhead();
}

}  // namespace tarnwick
