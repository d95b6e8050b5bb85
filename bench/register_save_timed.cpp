// Times the save and the load of a group of 10,000 servers in a scratch directory and
// prints the figures: the durable save (write, flush, replace), the same save without the
// flush, and the load with the check whether a save would write the file back whole.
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
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/write_back_check.h"

namespace {

using Clock = std::chrono::steady_clock;
// The median index below depends on this count: 15 runs sort to indices 0 to 14, and 15 / 2 = 7 is
// the middle one.
constexpr int kServers = 10000;
constexpr int kRuns = 15;

// The system's steps, except that nothing is flushed to the disk.
class UnflushedSteps final : public tarnwick::FileWriteSteps {
 public:
  // Lets the system open the file and wraps it, so bytes still reach the disk; a null result from
  // the system open is passed on as null.
  std::unique_ptr<tarnwick::WritableFile> CreateNewFile(
      const std::filesystem::path& file) const override {
    auto opened = tarnwick::SystemFileWriteSteps().CreateNewFile(file);
    return opened == nullptr ? nullptr : std::make_unique<File>(std::move(opened));
  }
  bool ReplaceTarget(const std::filesystem::path& replacement,
                     const std::filesystem::path& target) const override {
    return tarnwick::SystemFileWriteSteps().ReplaceTarget(replacement, target);
  }
  bool RemoveFile(const std::filesystem::path& file) const override {
    return tarnwick::SystemFileWriteSteps().RemoveFile(file);
  }

 private:
  class File final : public tarnwick::WritableFile {
   public:
    explicit File(std::unique_ptr<tarnwick::WritableFile> file) : file_(std::move(file)) {}
    bool Write(std::string_view bytes) override { return file_->Write(bytes); }
    // Reports success without asking the system to flush, so a save goes on as if the bytes were
    // on the disk; this is the only step that differs from the system's.
    bool Flush() override { return true; }

   private:
    std::unique_ptr<tarnwick::WritableFile> file_;
  };
};

// Runs the action kRuns times and returns the middle of the sorted times; with an odd count no two
// values are averaged.
template <typename Action>
double MedianMilliseconds(Action action) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    action();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / "tarnwick-register-save-timed";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const std::string pass_phrase(tarnwick::kDefaultPassPhrase);

  tarnwick::AccountDocument durable(directory, pass_phrase);
  const tarnwick::demo::ScaleContext context{"5D41402ABC4B2A76B9719D911017C592",
                                             std::floor(tarnwick::LocalClock().Now())};
  tarnwick::demo::AppendManyServers(durable.servers(), kServers, context);
  const UnflushedSteps unflushed_steps;
  // Both documents use the same directory, so each timed save overwrites the same group file.
  tarnwick::AccountDocument unflushed(directory, pass_phrase, unflushed_steps);
  // Gives the unflushed document the same records, so both saves write the same bytes.
  unflushed.servers() = durable.servers();
  // Checks once that the file reads back before anything is timed; if it does not, the program
  // exits with 1.
  if (!durable.SaveServerGroupAs("g").saved ||
      durable.LoadServerGroup("g") != tarnwick::RegisterLoad::kLoaded) {
    std::fprintf(stderr, "the group could not be saved and loaded\n");
    return 1;
  }
  unflushed.LoadServerGroup("g");
  // The size is read from the file the save wrote, named from the group plus "分组".
  const auto file_size = std::filesystem::file_size(directory / tarnwick::PathFromUtf8("g.分组"));

  const double save_ms = MedianMilliseconds([&] { durable.SaveServerGroupAs("g"); });
  const double unflushed_ms = MedianMilliseconds([&] { unflushed.SaveServerGroupAs("g"); });
  const double load_ms = MedianMilliseconds([&] { durable.LoadServerGroup("g"); });
  // The text and its code-page bytes are made once, outside the timed action, so check_ms covers
  // only SaveKeepsEverything.
  const std::string utf8 = durable.servers().ToText();
  const std::string ansi = tarnwick::Utf8ToAnsi(utf8);
  // A default error, passed in as the outcome of the parse.
  const tarnwick::JsonParseError parsed;
  const double check_ms = MedianMilliseconds([&] {
    tarnwick::SaveKeepsEverything({ansi, false, utf8}, durable.servers(), parsed,
                                  tarnwick::kServerRecordKeys);
  });

  // %ju expects a std::uintmax_t, hence the cast of the file size.
  std::printf("group of %d servers, %ju bytes, median of %d runs\n", kServers,
              static_cast<std::uintmax_t>(file_size), kRuns);
  std::printf("save with flush:              %8.2f ms\n", save_ms);
  std::printf("save without flush:           %8.2f ms\n", unflushed_ms);
  std::printf("load (read to document):      %8.2f ms\n", load_ms);
  std::printf("  of which the write-back check: %5.2f ms\n", check_ms);
  std::filesystem::remove_all(directory);
  return 0;
}
