// What one reachability probe found out about a server.
#pragma once

#include <string>

namespace tarnwick {

struct ProbeResult {
  std::string status;  // "在线", "离线", an ICMP status text, or empty when not probed
  int latency_ms = 0;  // milliseconds, or a negative failure code
  bool online = false;

  bool operator==(const ProbeResult&) const = default;
};

}  // namespace tarnwick
