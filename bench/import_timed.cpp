// Times the import of 10,000 servers as the import window runs it, in the core: the
// preview (a paste of 10,000 lines, or a CSV file of 10,000 rows, read and checked against
// a group of 10,000 servers) and the import of 10,000 ticked rows into a group in one save.
// Prints the median of each, and its processor time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/local_clock.h"
#include "scale_registers.h"
#include "servers/csv_servers.h"
#include "servers/pasted_servers.h"
#include "servers/server_import.h"
#include "store/account_document.h"
#include "store/pass_phrase.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
// One count serves three roles: the pasted lines, the CSV rows and the servers of the group they
// are checked against, so each preview must return exactly this many rows.
constexpr int kRows = 10'000;
constexpr int kRuns = 9;
constexpr std::string_view kDataKey = "5D41402ABC4B2A76B9719D911017C592";

struct Timing {
  double ms = 0;
  double processor_ms = 0;
};

double ProcessorMilliseconds() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Processor time is read before the clock starts and after it stops, so both figures cover the
// same call of work.
Timing Time(const std::function<void()>& work) {
  const double processor_start = ProcessorMilliseconds();
  const auto start = SteadyClock::now();
  work();
  return {std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count(),
          ProcessorMilliseconds() - processor_start};
}

// The vector is sorted twice, once per figure, so the two medians printed may come from different
// runs; with 9 runs each is the element at index 4.
void PrintMedian(const char* name, std::vector<Timing> timings) {
  std::ranges::sort(timings, {}, &Timing::processor_ms);
  const double processor_ms = timings[timings.size() / 2].processor_ms;
  std::ranges::sort(timings, {}, &Timing::ms);
  std::printf("%-16s %8.1f ms, processor %6.1f ms\n", name, timings[timings.size() / 2].ms,
              processor_ms);
}

// Spreads i over the last three octets, so up to 16,777,216 addresses stay distinct; for example,
// 70000 gives 10.1.17.112.
std::string Address(int i) {
  return "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
         std::to_string(i % 256);
}

std::string PastedText() {
  std::string text;
  for (int i = 0; i < kRows; ++i) {
    text += Address(i + 1) + ":3389----Administrator----Pw" + std::to_string(i) + "----备注 " +
            std::to_string(i) + "\r\n";
  }
  return text;
}

std::string CsvText() {
  // The text opens with the UTF-8 byte order mark and a header row. Each password is quoted
  // because it holds a comma, so the reader must keep quoted fields whole.
  std::string text = "\xEF\xBB\xBF服务器地址,端口,用户名,密码,备注,到期时间,费用\r\n";
  for (int i = 0; i < kRows; ++i) {
    text += Address(i + 1) + ",3389,Administrator,\"P,w" + std::to_string(i) + "\",备注 " +
            std::to_string(i) + ",2027-01-15,30\r\n";
  }
  return text;
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / "tarnwick-import-timed";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const tarnwick::Clock& clock = tarnwick::LocalClock();
  const tarnwick::demo::ScaleContext context{std::string(kDataKey), std::floor(clock.Now())};
  tarnwick::AccountDocument group(directory, std::string(tarnwick::kDefaultPassPhrase));
  // Every preview checks the rows against this group of kRows servers.
  tarnwick::demo::AppendManyServers(group.servers(), kRows, context);

  const std::string paste = PastedText();
  const std::string csv = CsvText();
  std::vector<Timing> pastes;
  std::vector<Timing> files;
  std::vector<Timing> imports;
  for (int run = 0; run < kRuns; ++run) {
    pastes.push_back(Time([&] {
      if (tarnwick::PreviewImport(tarnwick::ReadPastedServers(paste).servers, group.servers())
              .size() != kRows) {
        Fail("the paste was not read whole");
      }
    }));
    files.push_back(Time([&] {
      if (tarnwick::PreviewImport(tarnwick::ReadCsvServers(csv).servers, group.servers()).size() !=
          kRows) {
        Fail("the file was not read whole");
      }
    }));
    // The rows are read before the timed part, so the import figure leaves out parsing.
    const std::vector<tarnwick::ImportedServer> ticked = tarnwick::ReadPastedServers(paste).servers;
    const std::string name = "导入" + std::to_string(run);
    // Each run makes, saves and loads a new empty group under its own name, so every import adds
    // to an empty group rather than to the groups of earlier runs.
    tarnwick::AccountDocument target(directory, std::string(tarnwick::kDefaultPassPhrase));
    if (!target.SaveServerGroupAs(name).saved) {
      Fail("the group could not be made");
    }
    target.LoadServerGroup(name);
    imports.push_back(Time([&] {
      const tarnwick::ServerChangeResult result =
          tarnwick::ImportServers(target, ticked, {kDataKey, true, nullptr, "2030-01-01"});
      if (result.outcome != tarnwick::SaveOutcome::kSaved) {
        Fail("the import was not saved");
      }
    }));
  }
  std::printf("10,000 servers, median of %d runs\n", kRuns);
  PrintMedian("preview_paste", pastes);
  PrintMedian("preview_csv", files);
  PrintMedian("import", imports);
  // The temporary directory is removed only on success; Fail exits first and leaves it behind.
  std::filesystem::remove_all(directory);
  return 0;
}
