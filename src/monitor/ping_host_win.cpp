/*
 * Pings through the IP helper ICMP functions. The host is resolved within the limit, and the time
 * still left becomes the echo's timeout. One echo of zeroed data is sent through a handle that
 * IcmpHandle closes on every return. The first reply record gives the status and round-trip time,
 * and failures before a reply map to fixed ICMP status codes.
 */
#include <chrono>
#include <cstring>
#include <vector>

#include "monitor/icmp_status.h"
#include "monitor/ip_helper_win.h"
#include "monitor/net_service.h"
#include "monitor/ping_host.h"

namespace tarnwick {
namespace {

// Room for the largest echo data after the reply record.
constexpr std::size_t kReplyDataRoom = 65500;

// An ICMP handle of the IP helper library, closed when the object goes away.
class IcmpHandle {
 public:
  IcmpHandle() : handle_(ip_helper::OpenIcmp()) {}
  IcmpHandle(const IcmpHandle&) = delete;
  IcmpHandle& operator=(const IcmpHandle&) = delete;
  ~IcmpHandle() {
    if (IsOpen()) {
      ip_helper::CloseIcmp(handle_);
    }
  }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

ProbeResult Failure(std::uint32_t status, int latency) {
  return {IcmpStatusText(status), latency, false};
}

}  // namespace

ProbeResult PingHost(const std::string& host, std::uint16_t data_size, std::uint32_t limit_ms,
                     const NameLookup& lookup) {
  const auto limit = std::chrono::milliseconds(limit_ms);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const auto address = ResolveIpv4(host, limit, lookup);
  if (!address) {
    return Failure(kIpBadDestination, kPingNotResolved);
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // A lookup that used up the whole limit leaves no time for the echo, so this is reported as a
  // time-out with no reply.
  if (left.count() <= 0) {
    return Failure(kIpRequestTimedOut, kPingNoReply);
  }
  const IcmpHandle icmp;
  if (!icmp.IsOpen()) {
    return Failure(kIpGeneralFailure, kPingNoReply);
  }
  std::vector<unsigned char> request(data_size, 0);
  // The buffer has room for the reply record plus up to kReplyDataRoom bytes of echoed data.
  std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + kReplyDataRoom, 0);
  const DWORD replies =
      ip_helper::SendEcho(icmp.get(), *address, request.data(), data_size, nullptr, reply.data(),
                          static_cast<DWORD>(reply.size()), static_cast<DWORD>(left.count()));
  if (replies == 0) {
    // When no reply is counted, the last error serves as the ICMP status, for example a time-out.
    return Failure(GetLastError(), kPingNoReply);
  }
  ICMP_ECHO_REPLY first{};
  std::memcpy(&first, reply.data(), sizeof first);
  return {IcmpStatusText(first.Status), static_cast<int>(first.RoundTripTime),
          first.Status == IP_SUCCESS};
}

}  // namespace tarnwick
