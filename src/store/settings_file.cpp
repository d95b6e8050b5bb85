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

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key,
                                      std::string_view default_value) const {
  if (file_.empty() || section.empty() || key.empty()) {
    return {};
  }
  const auto bytes = ReadWholeFile(file_);
  if (!bytes) {
    return std::string(default_value);
  }
  return FindIniValue(*bytes, section, key, kMaxValueBytes).value_or(std::string(default_value));
}

bool SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) const {
  const SettingEntry entry{section, key, value};
  return WriteSettings(std::span(&entry, 1));
}

bool SettingsFile::WriteSettings(std::span<const SettingEntry> entries) const {
  // A line break would end the line early and turn the rest into lines of its own.
  for (const SettingEntry& entry : entries) {
    if (file_.empty() || entry.section.empty() || entry.key.empty() ||
        HasLineBreak(entry.section) || HasLineBreak(entry.key) || HasLineBreak(entry.value)) {
      return false;
    }
  }
  std::error_code error;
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
  return WriteFileAtomically(file_, current);
}

}  // namespace tarnwick
