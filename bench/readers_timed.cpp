// Times the readers of outside files at sizes users reach: a JSON object with 80,000
// members, and the settings reads of start-up on a settings file of 10,000 sections.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "accounts/account_columns.h"
#include "app/list_layout.h"
#include "servers/server_columns.h"
#include "store/connection_options.h"
#include "store/data_key.h"
#include "store/file_io.h"
#include "store/json_document.h"
#include "store/pass_phrase.h"
#include "store/settings_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Calls run the given number of times and returns the shortest time in milliseconds; the huge
// starting value guarantees that the first run replaces it.
template <typename Run>
double BestMilliseconds(int runs, Run run) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

// Builds {"0":"0","1":"1",...}; a comma goes only before members after the first, so members = 2
// gives {"0":"0","1":"1"}.
std::string WideObject(int members) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) {
    text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
  }
  return text + "}";
}

// Uses CRLF line ends. One section comes first, then the numbered filler sections of one key each,
// then the 配置 section that the single timed read asks for, placed after all the filler.
std::string ManySections(int sections) {
  std::string text = "[RDP]\r\n压缩=1\r\n";
  for (int i = 0; i < sections; ++i) {
    text += "[扩展" + std::to_string(i) + "]\r\n名称=值" + std::to_string(i) + "\r\n";
  }
  return text + "[配置]\r\n颜色1=255\r\n[远程桌面列表]\r\n备注=120\r\n";
}

// The reads of start-up in their order: the pass phrase when the program's objects are
// made, then the batch of the main window's creation.
void StartUpReads(const tarnwick::SettingsFile& settings) {
  tarnwick::ReadPassPhrase(settings);
  // The batch stays alive for the rest of the function, so every read below runs while it exists.
  const tarnwick::SettingsFile::ReadBatch batch = settings.BatchReads();
  tarnwick::LoadConnectionOptions(settings);
  tarnwick::EstablishDataKey(settings, tarnwick::kDefaultPassPhrase);
  tarnwick::ReadColumnWidths(settings, tarnwick::kServerListSection, tarnwick::kServerColumns);
  tarnwick::ReadColumnWidths(settings, tarnwick::kAccountListSection, tarnwick::kAccountColumns);
  tarnwick::ReadPickerColours(settings);
}

}  // namespace

int main() {
  const std::string object = WideObject(80'000);
  const double parse_ms = BestMilliseconds(3, [&] {
    tarnwick::JsonDocument document;
    document.Parse(object, /*literal=*/true);
  });
  std::printf("%-58s %9.1f ms\n", "parse of an object with 80,000 members", parse_ms);
  // Returning size() puts the parsed result to use, giving the bare parse the same work to compare
  // against.
  const double bare_ms = BestMilliseconds(3, [&] { return nlohmann::json::parse(object).size(); });
  std::printf("%-58s %9.1f ms\n", "  the same text by a bare nlohmann::json::parse", bare_ms);

  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / "tarnwick_readers_timed";
  std::filesystem::create_directories(directory);
  const tarnwick::SettingsFile settings(directory / "config.ini");
  tarnwick::WriteFileAtomically(settings.path(), ManySections(10'000));
  // Called once before timing, so the timed runs do not include this first call.
  tarnwick::EstablishDataKey(settings, tarnwick::kDefaultPassPhrase);
  const double reads_ms = BestMilliseconds(5, [&] { StartUpReads(settings); });
  std::printf("%-58s %9.1f ms\n", "start-up settings reads, 10,000 sections", reads_ms);
  // Times a single read of a key in the 配置 section, which sits after the 10,000 filler sections,
  // to set beside the whole batch.
  const double one_ms = BestMilliseconds(5, [&] { settings.ReadSetting("配置", "颜色1"); });
  std::printf("%-58s %9.1f ms\n", "  one read alone", one_ms);
  // Removes the temporary folder and the settings file written into it.
  std::filesystem::remove_all(directory);
  return 0;
}
