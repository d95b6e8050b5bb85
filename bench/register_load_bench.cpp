// The load of a group of 10,000 servers into the rows of the server list, step by step,
// and the whole load measured against a bare nlohmann::json::parse of the same text in
// the same iterations (the counters "ratio", against the parse and the destruction of its
// tree, and "ratio_parse_only", against the parse alone). Both are taken from the
// processor time of the thread, so that other work on a shared machine does not tilt them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/local_clock.h"
#include "scale_registers.h"
#include "servers/server_rows.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/write_back_check.h"

namespace {

constexpr int kServers = 10'000;
constexpr std::string_view kGroup = "规模测试";
constexpr std::string_view kDataKey = "5D41402ABC4B2A76B9719D911017C592";

// The group file in a scratch directory, and its text at each step of a load.
class GroupFile {
 public:
  GroupFile()
      : directory_(std::filesystem::temp_directory_path() / "tarnwick-register-load-bench"),
        documents_(directory_, std::string(tarnwick::kDefaultPassPhrase)) {
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    const tarnwick::demo::ScaleContext context{kDataKey, std::floor(tarnwick::LocalClock().Now())};
    tarnwick::demo::AppendManyServers(documents_.servers(), kServers, context);
    documents_.SaveServerGroupAs(kGroup);
    path_ = *tarnwick::GroupFilePath(directory_, kGroup);
    bytes_ = *tarnwick::ReadWholeFile(path_);
    ansi_ = tarnwick::DecryptGroupFile(bytes_, tarnwick::kDefaultPassPhrase);
    utf8_ = tarnwick::AnsiToUtf8(ansi_);
  }
  ~GroupFile() { std::filesystem::remove_all(directory_); }
  GroupFile(const GroupFile&) = delete;
  GroupFile& operator=(const GroupFile&) = delete;

  tarnwick::AccountDocument& documents() { return documents_; }
  const std::filesystem::path& path() const { return path_; }
  const std::string& bytes() const { return bytes_; }
  const std::string& ansi() const { return ansi_; }
  const std::string& utf8() const { return utf8_; }

 private:
  std::filesystem::path directory_;
  tarnwick::AccountDocument documents_;
  std::filesystem::path path_;
  std::string bytes_;
  std::string ansi_;
  std::string utf8_;
};

GroupFile& Group() {
  static GroupFile group;
  return group;
}

// Processor time of the calling thread.
std::chrono::duration<double> ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

tarnwick::ServerRows LoadToRows(tarnwick::AccountDocument& documents) {
  documents.LoadServerGroup(kGroup);
  return tarnwick::BuildServerRows(documents.servers(), tarnwick::LocalClock());
}

void BM_ReadFile(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::ReadWholeFile(Group().path()));
  }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_Decipher(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tarnwick::DecryptGroupFile(Group().bytes(), tarnwick::kDefaultPassPhrase));
  }
}
BENCHMARK(BM_Decipher)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::AnsiToUtf8(Group().ansi()));
  }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state) {
  tarnwick::JsonDocument document;
  for (auto _ : state) {
    tarnwick::JsonParseError error;
    benchmark::DoNotOptimize(document.Parse(Group().utf8(), /*literal=*/false, &error));
  }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_WriteBackCheck(benchmark::State& state) {
  tarnwick::JsonDocument document;
  tarnwick::JsonParseError error;
  document.Parse(Group().utf8(), /*literal=*/false, &error);
  const tarnwick::RegisterText text{Group().ansi(), false, Group().utf8()};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tarnwick::SaveKeepsEverything(text, document, error, tarnwick::kServerRecordKeys));
  }
}
BENCHMARK(BM_WriteBackCheck)->Unit(benchmark::kMillisecond);

void BM_BuildRows(benchmark::State& state) {
  tarnwick::JsonDocument document;
  document.Parse(Group().utf8());
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::BuildServerRows(document, tarnwick::LocalClock()));
  }
}
BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond);

void BM_LoadGroup(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Group().documents().LoadServerGroup(kGroup));
  }
}
BENCHMARK(BM_LoadGroup)->Unit(benchmark::kMillisecond);

void BM_LoadGroupToRows(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadToRows(Group().documents()));
  }
}
BENCHMARK(BM_LoadGroupToRows)->Unit(benchmark::kMillisecond);

// The steps of a save before the write: the document's text, its bytes in the code page,
// enciphered.
void BM_DocumentText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Group().documents().servers().ToText());
  }
}
BENCHMARK(BM_DocumentText)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::Utf8ToAnsi(Group().utf8()));
  }
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_BareNlohmannParse(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(nlohmann::json::parse(Group().utf8()));
  }
}
BENCHMARK(BM_BareNlohmannParse)->Unit(benchmark::kMillisecond);

// Each iteration times the whole load to rows, then the bare parse of the decoded text,
// then the destruction of the tree that parse made. The load's time holds the destruction
// of the document and the rows it replaces, so "ratio" sets it against the parse with the
// destruction of its tree (bare_ms), and "ratio_parse_only" against the parse alone
// (parse_only_ms).
void BM_LoadToRowsOverBareParse(benchmark::State& state) {
  std::chrono::duration<double> load{};
  std::chrono::duration<double> parse{};
  std::chrono::duration<double> destruction{};
  for (auto _ : state) {
    const auto start = ThreadTime();
    benchmark::DoNotOptimize(LoadToRows(Group().documents()));
    const auto loaded = ThreadTime();
    std::optional<nlohmann::json> tree = nlohmann::json::parse(Group().utf8());
    benchmark::DoNotOptimize(*tree);
    const auto parsed = ThreadTime();
    tree.reset();
    const auto destroyed = ThreadTime();
    load += loaded - start;
    parse += parsed - loaded;
    destruction += destroyed - parsed;
    state.SetIterationTime((destroyed - start).count());
  }
  const auto per_iteration = benchmark::Counter::kAvgIterations;
  state.counters["load_ms"] = benchmark::Counter(load.count() * 1e3, per_iteration);
  state.counters["bare_ms"] =
      benchmark::Counter((parse + destruction).count() * 1e3, per_iteration);
  state.counters["parse_only_ms"] = benchmark::Counter(parse.count() * 1e3, per_iteration);
  state.counters["ratio"] = load / (parse + destruction);
  state.counters["ratio_parse_only"] = load / parse;
}
BENCHMARK(BM_LoadToRowsOverBareParse)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
