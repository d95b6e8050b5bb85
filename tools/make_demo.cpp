// Fills a program directory with sample data, so that the program started there shows
// every part of its main window at once:
//   make_demo PROGRAM_DIR OPEN_PORT
// OPEN_PORT is a port on 127.0.0.1 that accepts connections while the program runs.
// Or with registers at scale for the benchmarks, one group of SERVERS servers on closed
// loopback ports and ACCOUNTS accounts (no file for a count of 0):
//   make_demo --scale SERVERS ACCOUNTS PROGRAM_DIR
// The data files written by an earlier run are removed first; the program file stays.
// Every file is written by the program's own code, so the bytes are the program's.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/local_clock.h"
#include "demo_ip_database.h"
#include "demo_registers.h"
#include "scale_registers.h"
#include "servers/ip_location_state.h"
#include "store/account_document.h"
#include "store/data_key.h"
#include "store/file_io.h"
#include "store/group_file_name.h"
#include "store/pass_phrase.h"
#include "store/settings_file.h"

namespace {

using tarnwick::PathFromUtf8;
using tarnwick::PathToUtf8;

constexpr std::string_view kSettingsFileName = "config.ini";
constexpr std::string_view kScaleGroupName = "规模测试";

std::optional<std::uint16_t> ReadPort(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

bool IsDemoDataFile(const std::filesystem::path& name) {
  const std::string text = PathToUtf8(name);
  return text == kSettingsFileName || text == tarnwick::kAccountFileName ||
         text == tarnwick::kIpDatabaseFileName || text.ends_with(tarnwick::kGroupFileEnding);
}

bool RemoveDemoDataFiles(const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && IsDemoDataFile(entry.path().filename())) {
      std::filesystem::remove(entry.path(), error);
      if (error) {
        std::cerr << "make_demo: cannot remove " << PathToUtf8(entry.path()) << "\n";
        return false;
      }
    }
  }
  return !error;
}

struct Prepared {
  std::string pass_phrase;
  std::string data_key;
  double today = 0;
};

// Removes the data of an earlier run, writes the IP database and the settings file with
// a new data key.
std::optional<Prepared> PrepareDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error || !RemoveDemoDataFiles(directory)) {
    std::cerr << "make_demo: cannot prepare " << PathToUtf8(directory) << "\n";
    return std::nullopt;
  }
  if (!tarnwick::WriteFileAtomically(directory / PathFromUtf8(tarnwick::kIpDatabaseFileName),
                                     tarnwick::demo::BuildDemoIpDatabase())) {
    std::cerr << "make_demo: cannot write the IP database\n";
    return std::nullopt;
  }
  const tarnwick::SettingsFile settings(directory / PathFromUtf8(kSettingsFileName));
  std::string pass_phrase = tarnwick::ReadPassPhrase(settings);
  tarnwick::DataKeyResult data_key = tarnwick::EstablishDataKey(settings, pass_phrase);
  if (data_key.key.empty() || data_key.new_key_not_saved) {
    std::cerr << "make_demo: cannot store the data key\n";
    return std::nullopt;
  }
  return Prepared{std::move(pass_phrase), std::move(data_key.key),
                  std::floor(tarnwick::LocalClock().Now())};
}

bool MakeDemo(const std::filesystem::path& directory, std::uint16_t open_port) {
  const std::optional<Prepared> prepared = PrepareDirectory(directory);
  if (!prepared) {
    return false;
  }
  const tarnwick::demo::DemoContext context{prepared->data_key, prepared->today, open_port};
  tarnwick::AccountDocument document(directory, prepared->pass_phrase);
  tarnwick::IpLocationState locations;
  if (!tarnwick::demo::WriteDemoServerGroups(document, locations, context)) {
    std::cerr << "make_demo: cannot write the server groups\n";
    return false;
  }
  if (!tarnwick::demo::WriteDemoAccounts(document, context)) {
    std::cerr << "make_demo: cannot write the accounts\n";
    return false;
  }
  return true;
}

bool MakeScale(const std::filesystem::path& directory, int servers, int accounts) {
  const std::optional<Prepared> prepared = PrepareDirectory(directory);
  if (!prepared) {
    return false;
  }
  const tarnwick::demo::ScaleContext context{prepared->data_key, prepared->today};
  tarnwick::AccountDocument document(directory, prepared->pass_phrase);
  if (servers > 0 && !(tarnwick::demo::AppendManyServers(document.servers(), servers, context) &&
                       document.SaveServerGroupAs(kScaleGroupName).saved)) {
    std::cerr << "make_demo: cannot write the server group\n";
    return false;
  }
  if (accounts > 0 &&
      !(tarnwick::demo::AppendManyAccounts(document.accounts(), accounts, context) &&
        document.SaveAccountDocument())) {
    std::cerr << "make_demo: cannot write the accounts\n";
    return false;
  }
  return true;
}

std::optional<int> ReadCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 1'000'000) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--scale") {
    const std::optional<int> servers = ReadCount(argv[2]);
    const std::optional<int> accounts = ReadCount(argv[3]);
    if (servers && accounts) {
      return MakeScale(PathFromUtf8(argv[4]), *servers, *accounts) ? 0 : 1;
    }
  }
  const std::optional<std::uint16_t> port =
      argc == 3 ? ReadPort(argv[2]) : std::optional<std::uint16_t>{};
  if (!port) {
    std::cerr << "usage: make_demo PROGRAM_DIR OPEN_PORT\n"
                 "       make_demo --scale SERVERS ACCOUNTS PROGRAM_DIR\n";
    return 2;
  }
  return MakeDemo(PathFromUtf8(argv[1]), *port) ? 0 : 1;
}
