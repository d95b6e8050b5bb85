#include "servers/group_search_texts.h"

#include <chrono>
#include <optional>
#include <string>

#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

// A file written this shortly before it was read may have been written again within the
// same tick of the file system's clock, unseen by its last-write time: it is read anew.
constexpr std::chrono::seconds kSettledWrite{2};

SearchTexts ReadGroup(const std::filesystem::path& directory, std::string_view pass_phrase,
                      std::string_view group) {
  AccountDocument reader(directory, std::string(pass_phrase));
  reader.LoadServerGroup(group);
  return SearchTexts(reader.servers(), kServerSearchMembers);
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
  const std::optional<std::filesystem::path> file = GroupFilePath(directory, group);
  const FileLook glance = file ? GlanceAtFile(*file) : FileLook{};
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

}  // namespace tarnwick
