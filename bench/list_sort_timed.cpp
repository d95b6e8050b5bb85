// Times a sort of the server list of a group of 10,000 servers by the time column (days
// left), the latency column and the address column, as a click on a column header runs it
// in the core: the keys of every row and their order. Prints the median of each, in ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/local_clock.h"
#include "base/sort_order.h"
#include "scale_registers.h"
#include "servers/server_rows.h"
#include "servers/server_sort.h"
#include "store/json_document.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kServers = 10'000;
constexpr int kRuns = 15;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double TimeSort(const tarnwick::JsonDocument& servers, const tarnwick::ServerRows& rows,
                int column) {
  const auto start = Clock::now();
  const std::vector<std::size_t> order = tarnwick::SortedOrder(
      tarnwick::ServerSortKeys(servers, rows, column, tarnwick::FoldedTextKey),
      tarnwick::SortDirection::kAscending);
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (order.size() != rows.rows.size()) {
    std::fprintf(stderr, "the order lost rows\n");
  }
  return elapsed;
}

}  // namespace

int main() {
  const tarnwick::demo::ScaleContext context{"5D41402ABC4B2A76B9719D911017C592",
                                             std::floor(tarnwick::LocalClock().Now())};
  tarnwick::JsonDocument servers;
  tarnwick::demo::AppendManyServers(servers, kServers, context);
  tarnwick::ServerRows rows = tarnwick::BuildServerRows(servers);
  // Latencies as probes give them, scattered.
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    rows.rows[i].latency = std::to_string((i * 7919) % 500) + "ms";
  }
  const struct {
    const char* name;
    int column;
  } columns[] = {{"expiry", tarnwick::kServerTimeColumn},
                 {"latency", tarnwick::kServerLatencyColumn},
                 {"address", tarnwick::kServerAddressColumn}};
  std::printf("a sort of %d rows, median of %d runs\n", kServers, kRuns);
  for (const auto& column : columns) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      times.push_back(TimeSort(servers, rows, column.column));
    }
    std::printf("sort_%s_ms=%.1f\n", column.name, Median(times));
  }
  return 0;
}
