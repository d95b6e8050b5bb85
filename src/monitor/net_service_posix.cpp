/*
 * Supplies the POSIX socket services: nothing needs starting, lookups go straight to
 * FirstIpv4Address, and a socket handle is the descriptor itself. A timed connect makes the
 * descriptor non-blocking and starts connect. While the connect is in progress, it polls for
 * writability until the deadline, then reads SO_ERROR for the outcome.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "monitor/net_service.h"

namespace tarnwick {
namespace {

int Descriptor(std::uintptr_t handle) {
  return static_cast<int>(handle);
}

// Waits until a pending connect has finished or the limit ran out; true when connected.
bool AwaitConnect(int descriptor, std::chrono::milliseconds limit) {
  // A fixed deadline lets a poll interrupted by a signal retry with only the time still left.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd entry{descriptor, POLLOUT, 0};
    // A deadline already passed gives 0, a single check, because a negative timeout would make
    // poll wait without end.
    const int ready = poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    // Writability only says the connect has ended; SO_ERROR holds its result, and 0 means
    // connected.
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
}

}  // namespace

bool StartSockets() {
  return true;
}

std::optional<std::uint32_t> LookUpIpv4(const std::string& host) {
  if (host.empty()) {
    return std::nullopt;
  }
  return FirstIpv4Address(host);
}

TcpSocket TcpSocket::Open() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return TcpSocket(descriptor < 0 ? kNoSocket : static_cast<std::uintptr_t>(descriptor));
}

void TcpSocket::Close() {
  if (IsOpen()) {
    close(Descriptor(handle_));
    handle_ = kNoSocket;
  }
}

bool TcpSocket::ConnectWithin(std::uint32_t address, std::uint16_t port,
                              std::chrono::milliseconds limit) {
  if (!IsOpen()) {
    return false;
  }
  const int descriptor = Descriptor(handle_);
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) < 0) {
    return false;
  }
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_port = htons(port);
  destination.sin_addr.s_addr = address;
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&destination), sizeof destination) ==
      0) {
    return true;
  }
  // Only EINPROGRESS means the attempt is still pending; an error reported at once, such as a
  // refusal, fails without waiting.
  return errno == EINPROGRESS && AwaitConnect(descriptor, limit);
}

}  // namespace tarnwick
