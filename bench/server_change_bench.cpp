// The time of one change to a group, as the server commands make it: the record change in
// the document and the save of the whole group file (enciphered, written atomically).
// Holding Up or Down on the server list repeats a move about 30 times a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/local_clock.h"
#include "servers/server_commands.h"
#include "servers/server_form.h"
#include "store/pass_phrase.h"
#include "store/record_operations.h"

namespace {

using tarnwick::AccountDocument;

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

std::filesystem::path Directory() {
  const auto directory = std::filesystem::temp_directory_path() / "tarnwick-server-change-bench";
  std::filesystem::create_directories(directory);
  return directory;
}

// A group of the given size, saved once.
AccountDocument Group(int servers) {
  AccountDocument documents(Directory(), std::string(tarnwick::kDefaultPassPhrase));
  for (int i = 0; i < servers; ++i) {
    const std::string address = "192.168.10." + std::to_string(i % 250);
    const std::string remark = "华东机房 第" + std::to_string(i) + "台";
    const tarnwick::RecordField fields[] = {
        {"服务器地址", address},    {"端口", "3389"}, {"用户名", "Administrator"},
        {"密码", "9F86D081884C"},   {"备注", remark}, {"归属", "浙江省杭州市电信"},
        {"到期时间", "2025-06-30"}, {"费用", "128"}};
    tarnwick::AppendRecord(documents.servers(), fields);
  }
  documents.SaveServerGroupAs("bench");
  return documents;
}

void BM_MoveServer(benchmark::State& state) {
  AccountDocument documents = Group(static_cast<int>(state.range(0)));
  const std::size_t middle = static_cast<std::size_t>(state.range(0) / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::MoveServer(documents, middle, middle - 1));
  }
}
BENCHMARK(BM_MoveServer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AddServer(benchmark::State& state) {
  const tarnwick::ServerForm form{"10.0.0.1", "3389", "Administrator", "secret", "新服务器",
                                  "机房",     "30"};
  const auto expiry = tarnwick::PickedExpiry::ForNewRecord(tarnwick::LocalClock());
  for (auto _ : state) {
    state.PauseTiming();
    AccountDocument documents = Group(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        tarnwick::SubmitServerForm(documents, form, expiry, {std::nullopt, {}, kDataKey, nullptr}));
  }
}
BENCHMARK(BM_AddServer)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
