#include "monitor/icmp_status.h"
#include "monitor/ping_host.h"

namespace tarnwick {

// The program runs on Windows; other systems build the core for its tests and report
// ICMP echo as unavailable.
ProbeResult PingHost(const std::string&, std::uint16_t, std::uint32_t, const NameLookup&) {
  return {IcmpStatusText(kIpGeneralFailure), kPingNoReply, false};
}

}  // namespace tarnwick
