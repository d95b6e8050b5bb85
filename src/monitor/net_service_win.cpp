#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

#include "monitor/net_service.h"

namespace tarnwick {
namespace {

SOCKET AsSocket(std::uintptr_t handle) {
  return static_cast<SOCKET>(handle);
}

// The sockets library, version 2.2, started once for the process and released at its end.
class SocketsLibrary {
 public:
  SocketsLibrary() {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  SocketsLibrary(const SocketsLibrary&) = delete;
  SocketsLibrary& operator=(const SocketsLibrary&) = delete;
  ~SocketsLibrary() {
    if (started_) {
      WSACleanup();
    }
  }
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// Waits until a pending connect has finished or the limit ran out; true when connected.
bool AwaitConnect(SOCKET socket, std::chrono::milliseconds limit) {
  fd_set writable;
  fd_set failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(socket, &writable);
  FD_SET(socket, &failed);
  const long long ms = std::max<long long>(limit.count(), 0);
  timeval wait{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
  if (select(0, nullptr, &writable, &failed, &wait) <= 0 || FD_ISSET(socket, &failed)) {
    return false;
  }
  int error = 0;
  int length = sizeof error;
  return getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 &&
         error == 0;
}

}  // namespace

bool StartSockets() {
  static const SocketsLibrary library;
  return library.started();
}

std::optional<std::uint32_t> LookUpIpv4(const std::string& host) {
  // The system would read an empty name as this machine. The lookup holds the sockets
  // library of its own: it may still run on its thread when the process ends and releases
  // the library it started.
  const SocketsLibrary library;
  if (host.empty() || !library.started()) {
    return std::nullopt;
  }
  return FirstIpv4Address(host);
}

TcpSocket TcpSocket::Open() {
  if (!StartSockets()) {
    return TcpSocket(kNoSocket);
  }
  // Not inherited: the processes the program starts must not hold probe connections open.
  const SOCKET socket =
      WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  return TcpSocket(static_cast<std::uintptr_t>(socket));
}

void TcpSocket::Close() {
  static_assert(INVALID_SOCKET == kNoSocket);
  if (IsOpen()) {
    closesocket(AsSocket(handle_));
    handle_ = kNoSocket;
  }
}

bool TcpSocket::ConnectWithin(std::uint32_t address, std::uint16_t port,
                              std::chrono::milliseconds limit) {
  if (!IsOpen()) {
    return false;
  }
  const SOCKET socket = AsSocket(handle_);
  u_long non_blocking = 1;
  if (ioctlsocket(socket, FIONBIO, &non_blocking) != 0) {
    return false;
  }
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_port = htons(port);
  destination.sin_addr.s_addr = address;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&destination), sizeof destination) == 0) {
    return true;
  }
  return WSAGetLastError() == WSAEWOULDBLOCK && AwaitConnect(socket, limit);
}

}  // namespace tarnwick
