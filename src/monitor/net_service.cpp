/*
 * Resolves host texts to IPv4 addresses in network byte order, and holds the move-only socket
 * wrapper. ResolveIpv4 takes a plain dotted address directly and otherwise runs the given lookup
 * under a time limit through RunWithin. A moved-from TcpSocket is left holding kNoSocket.
 */
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstring>
#include <string_view>
#include <utility>

#include "monitor/net_service.h"
#include "monitor/run_within.h"

namespace tarnwick {
namespace {

// Reads a.b.c.d with four decimal numbers of 0 to 255 and no leading zeros (which the
// system's resolver may read as octal); nullopt for anything else.
std::optional<std::uint32_t> PlainDottedAddress(std::string_view text) {
  unsigned char bytes[4] = {};
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (text.empty() || text.front() != '.') {
        return std::nullopt;
      }
      text.remove_prefix(1);
    }
    std::size_t digits = 0;
    unsigned value = 0;
    // Reading stops after four digits, so value cannot overflow, and a run such as "1234" is then
    // rejected by the check below.
    while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[digits] - '0');
      ++digits;
    }
    // The leading-zero test rejects "010" but accepts a lone "0".
    if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text.front() == '0')) {
      return std::nullopt;
    }
    bytes[part] = static_cast<unsigned char>(value);
    text.remove_prefix(digits);
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  // Network byte order is the order of the bytes in memory.
  std::uint32_t address = 0;
  std::memcpy(&address, bytes, sizeof address);
  return address;
}

}  // namespace

std::optional<std::uint32_t> ResolveIpv4(const std::string& host, std::chrono::milliseconds limit,
                                         const NameLookup& lookup) {
  if (host.empty()) {
    return std::nullopt;
  }
  if (const auto address = PlainDottedAddress(host)) {
    return address;
  }
  // The lambda captures copies of lookup and host, so it holds nothing of the caller's frame. An
  // empty outer result gives nullopt, as does a lookup that found nothing.
  const auto found =
      RunWithin<std::optional<std::uint32_t>>(limit, [lookup, host] { return lookup(host); });
  return found ? *found : std::nullopt;
}

std::optional<std::uint32_t> FirstIpv4Address(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* results = nullptr;
  // Only the first result is used. Asking for TCP stream sockets keeps the list from repeating
  // each address once per socket type.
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
    // The handle already held is closed before being overwritten, and the self check keeps a
    // self-move from closing its own handle.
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
