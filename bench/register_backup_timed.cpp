// Times the save of a group of 10,000 servers with and without the backup of the file it
// replaces, in the same run: the two saves take turns in blocks, so that both meet the same
// load of the machine. The backup folder is filled to its limits first, so that every timed save
// also lists and prunes it as saves do in a program used for a while. Prints the medians,
// their ratio, and for comparison a durable copy of the file, which is how a version is
// kept where the disk refuses hard links.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/local_clock.h"
#include "scale_registers.h"
#include "store/account_document.h"
#include "store/backup_versions.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/register_backups.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kServers = 10'000;
constexpr int kBlocks = 4;
constexpr int kBlockRuns = 8;
constexpr int kFillingSaves = 40;

template <typename Action>
double Milliseconds(Action action) {
  const auto start = Clock::now();
  action();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::ranges::sort(times);
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / "tarnwick-register-backup-timed";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const std::string pass_phrase(tarnwick::kDefaultPassPhrase);

  const tarnwick::RegisterBackups backups;
  tarnwick::AccountDocument with_backup(directory, pass_phrase, tarnwick::SystemFileWriteSteps(),
                                        backups);
  tarnwick::AccountDocument alone(directory, pass_phrase, tarnwick::SystemFileWriteSteps(),
                                  tarnwick::RegisterBackups::None());
  const tarnwick::demo::ScaleContext context{"5D41402ABC4B2A76B9719D911017C592",
                                             std::floor(tarnwick::LocalClock().Now())};
  tarnwick::demo::AppendManyServers(with_backup.servers(), kServers, context);
  alone.servers() = with_backup.servers();
  for (int save = 0; save < kFillingSaves; ++save) {
    if (!with_backup.SaveServerGroupAs("g").saved) {
      std::fprintf(stderr, "the group could not be saved\n");
      return 1;
    }
  }
  alone.LoadServerGroup("g");
  const auto file = directory / tarnwick::PathFromUtf8("g.分组");
  const auto file_size = std::filesystem::file_size(file);

  // The saves take turns in blocks: a save pays part of the disk work of the one before it
  // (blocks freed by a replace or a removal are released at the next flush), so each save
  // is timed after saves of its own kind.
  std::vector<double> alone_ms;
  std::vector<double> backup_ms;
  for (int block = 0; block < kBlocks; ++block) {
    for (int run = 0; run < kBlockRuns; ++run) {
      const double ms = Milliseconds([&] { alone.SaveServerGroup(); });
      if (run > 0) {
        alone_ms.push_back(ms);
      }
    }
    for (int run = 0; run < kBlockRuns; ++run) {
      const double ms = Milliseconds([&] { with_backup.SaveServerGroup(); });
      if (run > 0) {
        backup_ms.push_back(ms);
      }
    }
  }
  std::vector<double> copy_ms;
  const auto copy = directory / "copy";
  for (int run = 0; run < kBlockRuns; ++run) {
    copy_ms.push_back(Milliseconds(
        [&] { tarnwick::WriteFileAtomically(copy, tarnwick::ReadWholeFile(file).value_or("")); }));
  }
  const auto versions = tarnwick::ListBackupFolder(tarnwick::BackupFolder(directory));
  const double save = Median(alone_ms);
  const double with = Median(backup_ms);
  std::printf("group of %d servers, %ju bytes, median of %zu runs, %zu versions kept\n", kServers,
              static_cast<std::uintmax_t>(file_size), alone_ms.size(), versions.size());
  std::printf("save alone:                   %8.2f ms\n", save);
  std::printf("save with backup and pruning: %8.2f ms\n", with);
  std::printf("durable copy of the file:     %8.2f ms (the backup where hard links are refused)\n",
              Median(copy_ms));
  std::printf("ratio=%.2f alone_ms=%.2f with_backup_ms=%.2f copy_ms=%.2f\n", with / save, save,
              with, Median(copy_ms));
  std::filesystem::remove_all(directory);
  return backups.has_failed() ? 1 : 0;
}
