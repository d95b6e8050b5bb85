// The few socket services the probes need, one implementation per OS.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace tarnwick {

// Makes the sockets library ready for the process; the first call starts it, later calls
// report how that went. False when it could not be started.
bool StartSockets();

// Asks the system's resolver for the first IPv4 address of a host name or dotted address,
// in network byte order; nullopt when the name is empty or does not resolve to one. Takes
// as long as the resolver does: about 10 s when a DNS server does not answer.
std::optional<std::uint32_t> LookUpIpv4(const std::string& host);
// The first IPv4 address the system's resolver gives for host, without a time limit; the
// sockets library must be started.
std::optional<std::uint32_t> FirstIpv4Address(const std::string& host);

// A name lookup as LookUpIpv4 does it; the probes take another one in tests.
using NameLookup = std::function<std::optional<std::uint32_t>(const std::string&)>;

// The first IPv4 address of a host name or dotted address, in network byte order, waiting
// at most limit for it; nullopt when the name is empty, does not resolve to one, or has not
// been resolved in time. A plain dotted address (four decimal numbers up to 255) is read at
// once; anything else is looked up on a thread of its own, which is left to finish by
// itself when the limit runs out first.
std::optional<std::uint32_t> ResolveIpv4(const std::string& host, std::chrono::milliseconds limit,
                                         const NameLookup& lookup = LookUpIpv4);

// An IPv4 TCP socket, closed when the object goes away.
class TcpSocket {
 public:
  // Opens a new socket; IsOpen() tells whether that worked.
  static TcpSocket Open();

  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  ~TcpSocket();

  bool IsOpen() const;
  // Connects to address:port (address in network byte order), waiting at most limit.
  // True when connected; false when refused, failed or still pending when the limit ran
  // out (the attempt then stays pending until the socket is closed).
  bool ConnectWithin(std::uint32_t address, std::uint16_t port, std::chrono::milliseconds limit);

 private:
  static constexpr std::uintptr_t kNoSocket = std::numeric_limits<std::uintptr_t>::max();

  explicit TcpSocket(std::uintptr_t handle) : handle_(handle) {}
  void Close();

  std::uintptr_t handle_;
};

}  // namespace tarnwick
