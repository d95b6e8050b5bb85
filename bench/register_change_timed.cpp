// Times an add, a delete and a move of a server, and a delete of 100 selected servers, in a
// group of 10,000 servers as the main window runs them: the server command (the change in the
// server document and the save of the group file) and the rows of the list, built from the document
// that was saved. Prints the median of each: the time it took, and the processor time it used,
// which is what the time would be on a machine with nothing else to do, apart from waiting for the
// disk.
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
#include "servers/server_commands.h"
#include "servers/server_rows.h"
#include "store/account_document.h"
#include "store/pass_phrase.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kServers = 10'000;
constexpr int kRuns = 15;
constexpr std::string_view kGroup = "规模测试";

struct Timing {
  double command_ms = 0;
  double rows_ms = 0;
  double processor_ms = 0;
  double total_ms() const { return command_ms + rows_ms; }
};

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ProcessorMilliseconds() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

using Command = std::function<tarnwick::ServerChangeResult(tarnwick::AccountDocument&)>;

// One command and the rows after it.
Timing TimeCommand(tarnwick::AccountDocument& documents, const Command& command) {
  Timing timing;
  const double processor_start = ProcessorMilliseconds();
  auto start = Clock::now();
  const tarnwick::ServerChangeResult result = command(documents);
  timing.command_ms = Since(start);
  start = Clock::now();
  const tarnwick::ServerRows rows = tarnwick::BuildServerRows(documents.servers());
  timing.rows_ms = Since(start);
  timing.processor_ms = ProcessorMilliseconds() - processor_start;
  if (result.outcome != tarnwick::SaveOutcome::kSaved || rows.rows.empty()) {
    std::fprintf(stderr, "a command failed\n");
    std::exit(1);
  }
  return timing;
}

// The run of median time, and the median processor time.
void PrintMedians(const char* name, std::vector<Timing> timings) {
  std::ranges::sort(timings, {}, &Timing::processor_ms);
  const double processor_ms = timings[timings.size() / 2].processor_ms;
  std::ranges::sort(timings, {}, &Timing::total_ms);
  const Timing& timing = timings[timings.size() / 2];
  std::printf("%-8s %8.1f ms (command %6.1f, rows %6.1f), processor %6.1f ms\n", name,
              timing.total_ms(), timing.command_ms, timing.rows_ms, processor_ms);
}

}  // namespace

int main() {
  const auto directory = std::filesystem::temp_directory_path() / "tarnwick-register-change-timed";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const tarnwick::demo::ScaleContext context{"5D41402ABC4B2A76B9719D911017C592",
                                             std::floor(tarnwick::LocalClock().Now())};
  tarnwick::AccountDocument documents(directory, std::string(tarnwick::kDefaultPassPhrase));
  tarnwick::demo::AppendManyServers(documents.servers(), kServers, context);
  if (!documents.SaveServerGroupAs(kGroup).saved) {
    std::fprintf(stderr, "the group could not be saved\n");
    return 1;
  }
  documents.LoadServerGroup(kGroup);

  const tarnwick::ServerRecordTexts added{"127.0.0.1",    "3389",       "Administrator", "",
                                          "新加的服务器", "2030-01-01", "本机地址",      "100"};
  constexpr std::size_t kMiddle = kServers / 2;
  std::vector<Timing> adds;
  std::vector<Timing> deletes;
  std::vector<Timing> moves;
  std::vector<Timing> deletes_of_100;
  std::vector<std::size_t> hundred;
  for (std::size_t i = 0; i < 100; ++i) {
    hundred.push_back(37 + i * 97);
  }
  const std::vector<tarnwick::ServerRecordTexts> refill(hundred.size(), added);
  // Interleaved, so that a busy moment of the machine falls on all three alike; each
  // add is taken back by a delete, so the group keeps its size.
  for (int run = 0; run < kRuns; ++run) {
    adds.push_back(TimeCommand(documents, [&](tarnwick::AccountDocument& group) {
      return tarnwick::AddServer(group, added);
    }));
    moves.push_back(TimeCommand(documents, [](tarnwick::AccountDocument& group) {
      return tarnwick::MoveServer(group, kMiddle, kMiddle - 1);
    }));
    deletes.push_back(TimeCommand(documents, [](tarnwick::AccountDocument& group) {
      return tarnwick::DeleteServer(group, kMiddle);
    }));
    deletes_of_100.push_back(TimeCommand(documents, [&](tarnwick::AccountDocument& group) {
      return tarnwick::DeleteServers(group, hundred);
    }));
    tarnwick::AddServers(documents, refill);
  }
  std::printf("one command in a group of %d servers, median of %d runs\n", kServers, kRuns);
  PrintMedians("add", adds);
  PrintMedians("delete", deletes);
  PrintMedians("move", moves);
  PrintMedians("delete100", deletes_of_100);
  std::filesystem::remove_all(directory);
  return 0;
}
