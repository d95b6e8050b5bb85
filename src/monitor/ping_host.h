// Reachability by one ICMP echo.
#pragma once

#include <cstdint>
#include <string>

#include "monitor/net_service.h"
#include "monitor/probe_result.h"

namespace tarnwick {

// Latency of a PingHost result that carries no round-trip time.
inline constexpr int kPingNoReply = -1;      // no echo reply came back
inline constexpr int kPingNotResolved = -2;  // the host has no IPv4 address

// Sends one echo request of data_size zero bytes to host (a name or dotted IPv4 address,
// resolved by lookup) and waits for the reply; name resolution and echo together take at
// most limit_ms, and a name not resolved by then is "错误目的地". The status is the text of the
// reply's status code, or of the error when no reply came (a time-out gives "请求超时"); online
// only for a successful reply, whose round-trip time is the latency. On systems without ICMP echo
// support the result is "常规失败", offline.
ProbeResult PingHost(const std::string& host, std::uint16_t data_size = 12,
                     std::uint32_t limit_ms = 3000, const NameLookup& lookup = LookUpIpv4);

}  // namespace tarnwick
