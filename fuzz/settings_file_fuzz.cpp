// Arbitrary bytes as the settings file beside the program:
// - every read of start-up (pass phrase, connection options, data key, column widths,
//   colours) gives the same alone and inside one read batch;
// - the index of a batch finds what a single read finds, for the names in the file;
// - a written value reads back, and every other value of the file stays as it was;
// - a data key made at start-up is stored so that the next start reads it back.
// The first three properties read the text many times over, so they are checked on the
// first kMaxCheckedBytes of the input. The whole of a larger input, given to show work that
// grows faster than the text, goes through start-up as the program runs it: its reads in
// one batch, the data key read alone (the same as in the batch, however long), made,
// written and read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/account_columns.h"
#include "app/list_layout.h"
#include "fuzz/fuzz_support.h"
#include "servers/server_columns.h"
#include "store/connection_options.h"
#include "store/data_key.h"
#include "store/ini_text.h"
#include "store/pass_phrase.h"
#include "store/settings_file.h"
#include "store/text_codec.h"

namespace {

constexpr std::size_t kMaxValueBytes = 10239;
constexpr std::size_t kMaxNames = 4;  // of the file, each read, written and compared
// Room for a hundred lines or more.
constexpr std::size_t kMaxCheckedBytes = 4096;

struct StartUpReads {
  std::string pass_phrase;
  tarnwick::ConnectionSettings connection;
  std::string stored_key;
  std::vector<int> server_widths;
  std::vector<int> account_widths;
  tarnwick::PickerColours colours{};

  friend bool operator==(const StartUpReads&, const StartUpReads&) = default;
};

StartUpReads ReadAtStartUp(const tarnwick::SettingsFile& settings) {
  StartUpReads reads;
  reads.pass_phrase = tarnwick::ReadPassPhrase(settings);
  reads.connection = tarnwick::LoadConnectionOptions(settings);
  reads.stored_key = settings.ReadSetting("配置", "密钥");
  reads.server_widths =
      tarnwick::ReadColumnWidths(settings, tarnwick::kServerListSection, tarnwick::kServerColumns);
  reads.account_widths = tarnwick::ReadColumnWidths(settings, tarnwick::kAccountListSection,
                                                    tarnwick::kAccountColumns);
  reads.colours = tarnwick::ReadPickerColours(settings);
  return reads;
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Section and key names as they appear in the text, each key with the section above it.
// Line breaks are never part of a character, so each line is decoded alone, and only the
// lines up to the last name taken.
std::vector<std::pair<std::string, std::string>> NamesIn(std::string_view bytes) {
  const bool utf8 = bytes.starts_with("\xEF\xBB\xBF");
  const std::string_view body = bytes.substr(utf8 ? 3 : 0);
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  std::size_t start = 0;
  while (start < body.size() && names.size() < kMaxNames) {
    std::size_t end = body.find_first_of("\r\n", start);
    end = end == std::string_view::npos ? body.size() : end;
    const std::string_view raw = body.substr(start, end - start);
    const std::string text = utf8 ? std::string(raw) : tarnwick::AnsiToUtf8(raw);
    const std::string_view line = Trimmed(text);
    if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
      section = Trimmed(line.substr(1, line.find(']') - 1));
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      names.emplace_back(section, Trimmed(line.substr(0, equals)));
    }
    start = end + 1;
  }
  return names;
}

void CheckIndexAndWrites(std::string_view bytes) {
  const auto names = NamesIn(bytes);
  const tarnwick::IniIndex index{std::string(bytes)};
  for (const auto& [section, key] : names) {
    TARNWICK_FUZZ_CHECK(index.Find(section, key, kMaxValueBytes) ==
                        tarnwick::FindIniValue(bytes, section, key, kMaxValueBytes));
  }
  for (const auto& [section, key] : names) {
    std::string written = tarnwick::SetIniValue(bytes, section, key, "written");
    TARNWICK_FUZZ_CHECK(tarnwick::FindIniValue(written, section, key, kMaxValueBytes) == "written");
    const tarnwick::IniIndex after{std::move(written)};
    for (const auto& [other_section, other_key] : names) {
      if (!SameName(other_section, section) || !SameName(other_key, key)) {
        TARNWICK_FUZZ_CHECK(after.Find(other_section, other_key, kMaxValueBytes) ==
                            index.Find(other_section, other_key, kMaxValueBytes));
      }
    }
  }
}

// The key is read alone, and made and written when the file has none.
void CheckDataKey(const tarnwick::SettingsFile& settings, const StartUpReads& reads) {
  const tarnwick::DataKeyResult key = tarnwick::EstablishDataKey(settings, reads.pass_phrase);
  if (reads.stored_key.empty() && !key.new_key_not_saved) {
    const std::string stored = settings.ReadSetting("配置", "密钥");
    TARNWICK_FUZZ_CHECK(tarnwick::DecodeKeyText(stored, reads.pass_phrase) == key.key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tarnwick::fuzz::ScratchFiles files;
  const std::string_view input = tarnwick::fuzz::AsText(data, size);
  const std::string_view checked = input.substr(0, kMaxCheckedBytes);
  // The versions a write keeps are checked by the tests of the backups; keeping none here
  // leaves each run to the text and the one file.
  const tarnwick::SettingsFile settings(files.Write("config.ini", checked),
                                        tarnwick::RegisterBackups::None());

  StartUpReads reads = ReadAtStartUp(settings);
  {
    const tarnwick::SettingsFile::ReadBatch batch = settings.BatchReads();
    TARNWICK_FUZZ_CHECK(ReadAtStartUp(settings) == reads);
  }
  CheckIndexAndWrites(checked);

  if (checked.size() < input.size()) {
    files.Write("config.ini", input);
    {
      const tarnwick::SettingsFile::ReadBatch batch = settings.BatchReads();
      reads = ReadAtStartUp(settings);
    }
    TARNWICK_FUZZ_CHECK(settings.ReadSetting("配置", "密钥") == reads.stored_key);
  }
  CheckDataKey(settings, reads);
  return 0;
}
