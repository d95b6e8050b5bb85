/*
 * Reads and writes the INI settings file by loading its whole text, looking up or editing values
 * through the INI text helpers and writing it back atomically. A write first asks the backups for
 * a pending backup and keeps it only once the new text is written. While a ReadBatch is open,
 * batch_ holds an index of the file's text, and reads use it instead of the file.
 */
#include "store/settings_file.h"

#include <system_error>
#include <utility>

#include "store/file_io.h"
#include "store/ini_text.h"

namespace tarnwick {
namespace {

// What a 10240-byte read buffer holds besides its terminator.
constexpr std::size_t kMaxValueBytes = 10239;

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path file, const RegisterBackups& backups)
    : file_(std::move(file)), backups_(&backups) {}

// batch_ is left empty, so the copy reads the file directly even while the source has a batch
// open.
SettingsFile::SettingsFile(const SettingsFile& other)
    : file_(other.file_), backups_(other.backups_) {}

SettingsFile& SettingsFile::operator=(const SettingsFile& other) {
  if (this != &other) {
    file_ = other.file_;
    backups_ = other.backups_;
    batch_.reset();
  }
  return *this;
}

SettingsFile::~SettingsFile() = default;

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key,
                                      std::string_view default_value) const {
  // These cases return an empty string, not default_value.
  if (file_.empty() || section.empty() || key.empty()) {
    return {};
  }
  std::optional<std::string> value;
  if (batch_) {
    value = batch_->Find(section, key, kMaxValueBytes);
  } else if (const auto bytes = ReadWholeFile(file_)) {
    value = FindIniValue(*bytes, section, key, kMaxValueBytes);
  }
  return value ? std::move(*value) : std::string(default_value);
}

bool SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) const {
  const SettingEntry entry{section, key, value};
  return WriteSettings(std::span(&entry, 1));
}

bool SettingsFile::WriteSettings(std::span<const SettingEntry> entries) const {
  return ChangeSettings(entries, {});
}

bool SettingsFile::ChangeSettings(std::span<const SettingEntry> entries,
                                  std::span<const SettingRemoval> removals) const {
  if (file_.empty()) {
    return false;
  }
  // A line break would end the line early and turn the rest into lines of its own.
  for (const SettingEntry& entry : entries) {
    if (entry.section.empty() || entry.key.empty() || HasLineBreak(entry.section) ||
        HasLineBreak(entry.key) || HasLineBreak(entry.value)) {
      return false;
    }
  }
  for (const SettingRemoval& removal : removals) {
    if (removal.section.empty() || HasLineBreak(removal.section) || HasLineBreak(removal.key)) {
      return false;
    }
  }
  std::error_code error;
  // A missing file starts from empty text and is created; only an error while checking fails.
  const bool exists = std::filesystem::exists(file_, error);
  if (error) {
    return false;
  }
  std::string current;
  if (exists) {
    auto bytes = ReadWholeFile(file_);
    if (!bytes) {
      return false;
    }
    current = std::move(*bytes);
  }
  for (const SettingEntry& entry : entries) {
    current = SetIniValue(current, entry.section, entry.key, entry.value);
  }
  for (const SettingRemoval& removal : removals) {
    // Removals run after all entries, so a removal in the same call takes out a key that an entry
    // has just set.
    current = removal.key.empty() ? RemoveIniSection(current, removal.section)
                                  : RemoveIniValue(current, removal.section, removal.key);
  }
  PendingBackup backup = backups_->BackUpBeforeSave(file_, current.size());
  if (!WriteFileAtomically(file_, current)) {
    return false;
  }
  // The backup is kept only after the write succeeded.
  backup.Keep();
  if (batch_) {
    // The open batch is rebuilt from the text just written, so later batch reads see this write.
    batch_ = std::make_unique<IniIndex>(std::move(current));
  }
  return true;
}

SettingsFile::ReadBatch SettingsFile::BatchReads() const {
  if (batch_) {
    // A nested batch owns nothing, and its destructor leaves the outer batch's index in place.
    return ReadBatch(nullptr);
  }
  batch_ =
      std::make_unique<IniIndex>(file_.empty() ? std::string() : ReadWholeFile(file_).value_or(""));
  return ReadBatch(this);
}

SettingsFile::ReadBatch::~ReadBatch() {
  if (opened_ != nullptr) {
    opened_->batch_.reset();
  }
}

}  // namespace tarnwick
