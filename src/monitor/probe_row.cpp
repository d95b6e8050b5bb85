/*
 * Maps the set mode to a TCP or ping probe and turns the result into list cells. One row's work
 * probes without a lock, then hands the cells to the sink under the write lock.
 */
#include "monitor/probe_row.h"

#include <mutex>
#include <utility>

#include "monitor/ping_host.h"
#include "monitor/tcp_probe.h"

namespace tarnwick {

ProbeResult ProbeHost(int mode, const ProbeTarget& target) {
  switch (mode) {
    case kProbeByTcp: {
      const int latency = TcpConnectTime(target.host, target.port);
      // A non-negative connect time means connected; a negative value is a failure code, and it is
      // shown as the latency.
      return {latency >= 0 ? "在线" : "离线", latency, latency >= 0};
    }
    case kProbeByPing:
      return PingHost(target.host, kProbePingDataSize);
    default:
      return {};
  }
}

ProbeFunction ProbeByMode(std::function<int()> current_mode) {
  return [current_mode = std::move(current_mode)](const ProbeTarget& target) {
    return ProbeHost(current_mode(), target);
  };
}

ProbeCells CellsFor(int row, const ProbeResult& result) {
  return {row, std::to_string(result.latency_ms) + "ms", result.status, result.online ? 1 : 0};
}

void ProbeRow(const ProbeTarget& target, const ProbeContext& context) {
  const ProbeCells cells = CellsFor(target.row, context.probe(target));
  std::lock_guard lock(context.write_lock);
  context.sink(cells);
}

}  // namespace tarnwick
