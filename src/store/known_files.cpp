#include "store/known_files.h"

#include <chrono>

namespace tarnwick {
namespace {

// How long before a look a write must lie for its last-write time to be trusted: more
// than the tick of any file system's clock.
constexpr std::chrono::seconds kSettled{2};

std::filesystem::path Key(const std::filesystem::path& file) {
  return file.lexically_normal();
}

std::filesystem::file_time_type Now() {
  return std::filesystem::file_time_type::clock::now();
}

}  // namespace

void KnownFiles::Remember(const std::filesystem::path& file, const FileIdentity& identity) {
  std::lock_guard lock(mutex_);
  known_[Key(file)] = Entry{identity, Now()};
}

std::optional<KnownFiles::Known> KnownFiles::Find(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  const auto entry = known_.find(Key(file));
  if (entry == known_.end()) {
    return std::nullopt;
  }
  return entry->second;
}

bool KnownFiles::Unwritten(const Entry& known, const FileLook& glance) {
  const std::optional<std::filesystem::file_time_type>& written = known.identity.last_write;
  return glance.state == FileLook::State::kFound && written &&
         glance.identity.last_write == written && glance.identity.size == known.identity.size &&
         *written + kSettled <= known.looked_at;
}

KnownFiles::Check KnownFiles::CheckFile(const std::filesystem::path& file) {
  const std::optional<Known> known = Find(file);
  const std::filesystem::file_time_type looked_at = Now();
  const FileLook glance = GlanceAtFile(file);
  if (known && *known && Unwritten(**known, glance)) {
    return Check::kSame;
  }
  const FileLook look = glance.state == FileLook::State::kFound ? LookAtFile(file) : glance;
  if (look.state == FileLook::State::kUnreadable) {
    return Check::kUnreadable;
  }
  Known found;
  if (look.state == FileLook::State::kFound) {
    found = Entry{look.identity, looked_at};
  }
  const bool same =
      known && (!*known ? !found : found && (*known)->identity.SameBytes(found->identity));
  // Also when the bytes are the same: their last-write time is known from now on.
  std::lock_guard lock(mutex_);
  known_[Key(file)] = found;
  return same ? Check::kSame : Check::kChanged;
}

}  // namespace tarnwick
