// The settings file "config.ini": an INI file in code page 936 read and written the way
// Windows' private-profile functions do it, by our own portable code.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "store/register_backups.h"

namespace tarnwick {

class IniIndex;

struct SettingEntry {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// A key to take out of the settings file; an empty key takes out its whole section.
struct SettingRemoval {
  std::string_view section;
  std::string_view key;
};

// Every read goes to the file, so that changes made to it by hand while the program runs
// are seen. A run of reads, as at start-up, opens a read batch to read and index the file
// once for all of them. An object is used on one thread.
class SettingsFile {
 public:
  // backups: where each write keeps the file it replaces.
  explicit SettingsFile(std::filesystem::path file,
                        const RegisterBackups& backups = LocalRegisterBackups());
  // A copy names the same file; a read batch stays with the object that opened it.
  SettingsFile(const SettingsFile& other);
  SettingsFile& operator=(const SettingsFile& other);
  ~SettingsFile();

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

  // As WriteSettings, and then takes out the keys (or sections) of removals, all in the
  // same one write of the file.
  bool ChangeSettings(std::span<const SettingEntry> entries,
                      std::span<const SettingRemoval> removals) const;

  // While the batch lives, reads of this object find the file as it was when the batch
  // opened, with the writes made through this object since. A batch opened while
  // another is open changes nothing.
  class ReadBatch {
   public:
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;
    ~ReadBatch();

   private:
    friend class SettingsFile;
    explicit ReadBatch(const SettingsFile* opened) : opened_(opened) {}
    const SettingsFile* opened_;  // nullptr when an outer batch was already open
  };
  [[nodiscard]] ReadBatch BatchReads() const;

  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  const RegisterBackups* backups_;
  mutable std::unique_ptr<IniIndex> batch_;  // the file while a read batch is open
};

}  // namespace tarnwick
