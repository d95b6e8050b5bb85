#include "monitor/tcp_probe.h"

#include <cstdint>

#include "monitor/net_service.h"

namespace tarnwick {

int TcpConnectTime(const std::string& host, int port) {
  if (!StartSockets()) {
    return kTcpNoSockets;
  }
  const auto address = ResolveIpv4(host);
  if (!address) {
    return kTcpNotResolved;
  }
  TcpSocket socket = TcpSocket::Open();
  if (!socket.IsOpen()) {
    return kTcpNoSocket;
  }
  if (port < 1 || port > 65535) {
    return kTcpConnectFailed;
  }
  const auto start = std::chrono::steady_clock::now();
  if (!socket.ConnectWithin(*address, static_cast<std::uint16_t>(port), kTcpConnectLimit)) {
    return kTcpConnectFailed;
  }
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

}  // namespace tarnwick
