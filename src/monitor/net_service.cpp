#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <utility>

#include "monitor/net_service.h"

namespace tarnwick {

std::optional<std::uint32_t> ResolveIpv4(const std::string& host) {
  // The system would read an empty name as this machine.
  if (host.empty() || !StartSockets()) {
    return std::nullopt;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* results = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &results) != 0 || results == nullptr) {
    return std::nullopt;
  }
  std::optional<std::uint32_t> address;
  if (results->ai_family == AF_INET) {
    address = reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr;
  }
  freeaddrinfo(results);
  return address;
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoSocket)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, kNoSocket);
  }
  return *this;
}

TcpSocket::~TcpSocket() {
  Close();
}

bool TcpSocket::IsOpen() const {
  return handle_ != kNoSocket;
}

}  // namespace tarnwick
