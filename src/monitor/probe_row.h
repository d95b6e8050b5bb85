// One reachability probe of one server row, and what the list shows for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "monitor/critical_section_lock.h"
#include "monitor/probe_result.h"

namespace tarnwick {

// Probe modes of the settings.
inline constexpr int kProbeByTcp = 0;
inline constexpr int kProbeByPing = 1;
// Data bytes of the echo request of a ping probe.
inline constexpr std::uint16_t kProbePingDataSize = 32;

// The server behind one row of the server list. The port is the stored port text read as
// a number.
struct ProbeTarget {
  int row = 0;
  std::string host;
  int port = 0;
};

// The texts and the icon of one row after a probe.
struct ProbeCells {
  int row = 0;
  std::string latency;  // the latency in decimal followed by "ms"
  std::string status;
  int image = 0;  // 1 online, 0 offline

  bool operator==(const ProbeCells&) const = default;
};

using ProbeFunction = std::function<ProbeResult(const ProbeTarget&)>;
// Receives the cells of a probed row on the worker that probed it; it hands them on to the
// window thread and must not wait for it.
using ProbeSink = std::function<void(const ProbeCells&)>;

struct ProbeContext {
  ProbeFunction probe;
  CriticalSectionLock& write_lock;  // held while the sink receives a row's cells
  ProbeSink sink;
};

// Probes by the mode: 0 a timed TCP connect to the port, 1 an ICMP echo, any other value
// not at all (empty status, 0 ms, offline).
ProbeResult ProbeHost(int mode, const ProbeTarget& target);
// A probe that reads the mode when it runs, so that a changed setting takes effect with the
// next probe.
ProbeFunction ProbeByMode(std::function<int()> current_mode);

ProbeCells CellsFor(int row, const ProbeResult& result);

// The work of one row: probes it without holding any lock, then hands its cells to the
// sink under the write lock.
void ProbeRow(const ProbeTarget& target, const ProbeContext& context);

}  // namespace tarnwick
