/*
 * Measures a TCP connect in milliseconds, or returns a failure code. Resolution and connect share
 * one kTcpConnectLimit deadline, so a slow lookup shortens the connect's wait.
 */
#include "monitor/tcp_probe.h"

#include <cstdint>

namespace tarnwick {

int TcpConnectTime(const std::string& host, int port, const NameLookup& lookup) {
  if (!StartSockets()) {
    return kTcpNoSockets;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTcpConnectLimit;
  const auto address = ResolveIpv4(host, kTcpConnectLimit, lookup);
  if (!address) {
    return kTcpNotResolved;
  }
  TcpSocket socket = TcpSocket::Open();
  if (!socket.IsOpen()) {
    return kTcpNoSocket;
  }
  // A port outside 1-65535 counts as a failed connect.
  if (port < 1 || port > 65535) {
    return kTcpConnectFailed;
  }
  // Timing starts after lookup and socket creation, so the latency covers only the connect.
  const auto start = std::chrono::steady_clock::now();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - start);
  if (left.count() <= 0 ||
      !socket.ConnectWithin(*address, static_cast<std::uint16_t>(port), left)) {
    return kTcpConnectFailed;
  }
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

}  // namespace tarnwick
