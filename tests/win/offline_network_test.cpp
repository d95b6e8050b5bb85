// The tests run in a network namespace whose only device up is the loopback
// (scripts/offline), shared with the Wine session's wineserver, which opens every socket of
// the programs. These tests show it from the Windows side: a connect or an echo request to
// any other address fails at once, so no probe of a test leaves the machine.
#include <winsock2.h>
#include <ws2tcpip.h>
// The adapter functions need the socket types first.
#include <iphlpapi.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/net_service.h"
#include "monitor/ping_host.h"
#include "monitor/probe_row.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// The names of the network adapters that are up, other than the loopback.
std::vector<std::string> AdaptersUpBesidesLoopback() {
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer(size);
  ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    buffer.resize(size);
    result =
        GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr,
                             reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result != ERROR_SUCCESS) {
    return {"(the adapters could not be listed: error " + std::to_string(result) + ")"};
  }
  std::vector<std::string> up;
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
       adapter = adapter->Next) {
    if (adapter->OperStatus == IfOperStatusUp && adapter->IfType != IF_TYPE_SOFTWARE_LOOPBACK) {
      up.push_back(Narrow(adapter->FriendlyName));
    }
  }
  return up;
}

// The Winsock error of a blocking TCP connect to address:3389; 0 when it connects.
int ConnectError(const char* address) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address, "3389", &hints, &found) != 0) {
    return -1;
  }
  const SOCKET socket_handle = socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
  int error = WSAGetLastError();
  if (socket_handle != INVALID_SOCKET) {
    error = connect(socket_handle, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0
                ? 0
                : WSAGetLastError();
    closesocket(socket_handle);
  }
  freeaddrinfo(found);
  return error;
}

TEST(OfflineNetworkTest, OnlyTheLoopbackIsUp) {
  EXPECT_THAT(AdaptersUpBesidesLoopback(), testing::IsEmpty());
}

TEST(OfflineNetworkTest, ConnectsBeyondTheLoopbackFailAtOnce) {
  // Outside such a namespace nothing is sent: the test stops here.
  ASSERT_THAT(AdaptersUpBesidesLoopback(), testing::IsEmpty());
  ASSERT_TRUE(StartSockets());
  for (const char* address : {"10.0.0.1", "192.168.1.10", "2001:db8::1"}) {
    EXPECT_EQ(ConnectError(address), WSAENETUNREACH) << address;
  }
}

TEST(OfflineNetworkTest, EchoRequestsBeyondTheLoopbackCannotBeSent) {
  ASSERT_THAT(AdaptersUpBesidesLoopback(), testing::IsEmpty());
  for (const std::string host : {"10.0.0.1", "192.168.1.10"}) {
    // A request that went out would wait for its reply and time out; this one is not sent.
    const ProbeResult result = PingHost(host, kProbePingDataSize);
    EXPECT_FALSE(result.online) << host;
    EXPECT_NE(result.status, "请求超时") << host;
  }
}

}  // namespace
}  // namespace tarnwick
