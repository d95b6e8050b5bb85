// The settings file "config.ini": an INI file in code page 936 read and written the way
// Windows' private-profile functions do it, by our own portable code.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

struct SettingEntry {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path file);

  // The value of key in section, or default_value when the file, the section or the key
  // is missing. Texts are UTF-8.
  std::string ReadSetting(std::string_view section, std::string_view key,
                          std::string_view default_value = {}) const;

  // Writes key = value in section, creating the file, section and key as needed and
  // keeping every other line. False when the file could not be written.
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) const;

  // Writes several settings, in order, with one write of the file: as WriteSetting for
  // each, but all or none of them reach the file.
  bool WriteSettings(std::span<const SettingEntry> entries) const;

  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace tarnwick
