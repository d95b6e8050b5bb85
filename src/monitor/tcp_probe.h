// Reachability by a timed TCP connect.
#pragma once

#include <chrono>
#include <string>

#include "monitor/net_service.h"

namespace tarnwick {

// Results of TcpConnectTime below 0.
inline constexpr int kTcpNoSockets = -1;      // the sockets library could not be started
inline constexpr int kTcpNotResolved = -2;    // the host has no IPv4 address
inline constexpr int kTcpNoSocket = -3;       // no socket could be made
inline constexpr int kTcpConnectFailed = -4;  // refused, failed, or not answered in time

// How long a probe may take, name resolution and connect together, before the host counts
// as unreachable.
inline constexpr std::chrono::milliseconds kTcpConnectLimit{3000};

// Connects to host:port (host a name or dotted IPv4 address, resolved by lookup) and returns
// the whole milliseconds the connect took, or one of the negative codes above. A name not
// resolved within the limit gives kTcpNotResolved; the connect gets what is left of it. A
// port outside 1..65535 fails to connect.
int TcpConnectTime(const std::string& host, int port, const NameLookup& lookup = LookUpIpv4);

}  // namespace tarnwick
