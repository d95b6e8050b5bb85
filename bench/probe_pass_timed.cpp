// Times probe passes over loopback rows on a pool of 50 workers and sets each pass time
// beside the sum of its probe times, which is what probing one row after another takes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/fixtures/loopback_ports.h"
#include "base/event_object.h"
#include "monitor/probe_pass.h"
#include "monitor/tcp_probe.h"

namespace {

using tarnwick::testing::LoopbackPort;
using Clock = std::chrono::steady_clock;

// Whole milliseconds since start; duration_cast truncates, so 1,999 µs gives 1 ms.
long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Figures for one pass: the wall time of the pass, the sum of every probe's time (what probing the
// rows one after another would take), the single longest probe, and the total of the image values
// the rows delivered.
struct PassFigures {
  long long pass_ms = 0;
  long long serial_ms = 0;
  long long slowest_ms = 0;
  int online = 0;
};

// Runs one probe pass with one target per port and blocks until every row has been delivered.
// Probe times are summed in microseconds and converted only at the end, so many sub-millisecond
// probes still add up.
PassFigures TimePass(tarnwick::WorkerPool& pool, const std::vector<std::uint16_t>& ports) {
  const auto by_tcp = tarnwick::ProbeByMode([] { return tarnwick::kProbeByTcp; });
  // Probes and deliveries run on pool workers at the same time, so every shared counter is atomic.
  std::atomic<long long> serial_us{0};
  std::atomic<long long> slowest_us{0};
  std::atomic<int> delivered{0};
  std::atomic<int> online{0};
  tarnwick::EventObject all_delivered(true);
  tarnwick::CriticalSectionLock lock;
  const int rows = static_cast<int>(ports.size());
  auto context = std::make_shared<const tarnwick::ProbeContext>(tarnwick::ProbeContext{
      [&](const tarnwick::ProbeTarget& target) {
        const auto start = Clock::now();
        const tarnwick::ProbeResult result = by_tcp(target);
        const long long us =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        serial_us += us;
        // Raises slowest_us only when this probe took longer. On failure, compare_exchange_weak
        // reloads slowest, so the loop ends once the stored value is at least us.
        long long slowest = slowest_us.load();
        while (us > slowest && !slowest_us.compare_exchange_weak(slowest, us)) {
        }
        return result;
      },
      lock,
      [&](const tarnwick::ProbeCells& cells) {
        // Adds the image value of each delivered row to online.
        online += cells.image;
        // Only the delivery that brings the count to rows sets the event; deliveries before it do
        // nothing further.
        if (++delivered == rows) {
          all_delivered.Set();
        }
      }});
  std::vector<tarnwick::ProbeTarget> targets;
  for (int row = 0; row < rows; ++row) {
    // The row index is also the target's row number; every target is on the loopback address.
    targets.push_back({row, "127.0.0.1", ports[static_cast<std::size_t>(row)]});
  }
  // The clock starts after the targets are built, so pass_ms runs from the start of the pass to
  // the last delivery.
  const auto start = Clock::now();
  tarnwick::StartProbePass(pool, std::move(targets), context);
  // The callbacks capture these locals by reference, so the function returns only after every row
  // has been delivered.
  all_delivered.Wait();
  // For example, serial_us of 12,345,678 becomes 12,345 ms.
  return {MillisecondsSince(start), serial_us / 1000, slowest_us / 1000, online.load()};
}

void Report(const char* rows, const PassFigures& figures) {
  std::printf("%-58s pass %6lld ms   one at a time %7lld ms   slowest probe %5lld ms   online %d\n",
              rows, figures.pass_ms, figures.serial_ms, figures.slowest_ms, figures.online);
}

}  // namespace

int main() {
  const LoopbackPort open(LoopbackPort::Kind::kOpen);
  const LoopbackPort closed(LoopbackPort::Kind::kClosed);
  const LoopbackPort never_answering(LoopbackPort::Kind::kNeverAnswering);
  tarnwick::WorkerPool pool;
  // The pool starts with 50 threads; if it fails to start, the program exits with status 1 before
  // any pass runs.
  if (!pool.Start({.threads = 50})) {
    std::fprintf(stderr, "worker pool did not start\n");
    return 1;
  }
  std::printf("TCP probe passes on loopback, 50 workers, connect limit %lld ms\n",
              static_cast<long long>(tarnwick::kTcpConnectLimit.count()));

  std::vector<std::uint16_t> mixed;
  for (int row = 0; row < 100; ++row) {
    // row % 4 makes 0 and 1 open, 2 closed and 3 never answering, so 100 rows give 50, 25 and 25.
    const int kind = row % 4;
    mixed.push_back(kind < 2 ? open.port() : kind == 2 ? closed.port() : never_answering.port());
  }
  Report("100 rows: 50 open, 25 closed, 25 never answering", TimePass(pool, mixed));
  Report("100 rows: all never answering",
         TimePass(pool, std::vector<std::uint16_t>(100, never_answering.port())));
  Report("100 rows: all open", TimePass(pool, std::vector<std::uint16_t>(100, open.port())));
  return 0;
}
