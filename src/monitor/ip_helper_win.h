// The ICMP echo functions of the system's IP helper library (iphlpapi.dll), reached through
// the library loaded from the system directory at run time (see
// base/system_library_win.h). Each takes the arguments of its namesake "Icmp..."; when the
// library or the function is missing it fails as that function fails, with
// ERROR_MOD_NOT_FOUND as the last error.
#pragma once

// The echo functions need the socket types and then the IP helper types.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include "base/system_library_win.h"

namespace tarnwick::ip_helper {

inline const SystemLibrary& Library() {
  static const SystemLibrary library(L"iphlpapi.dll");
  return library;
}

inline HANDLE OpenIcmp() {
  static const auto function = Library().Find<decltype(IcmpCreateFile)>("IcmpCreateFile");
  if (function == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return function();
}

inline BOOL CloseIcmp(HANDLE icmp) {
  static const auto function = Library().Find<decltype(IcmpCloseHandle)>("IcmpCloseHandle");
  return function ? function(icmp) : FALSE;
}

inline DWORD SendEcho(HANDLE icmp, IPAddr destination, LPVOID request, WORD request_size,
                      PIP_OPTION_INFORMATION options, LPVOID reply, DWORD reply_size,
                      DWORD timeout) {
  static const auto function = Library().Find<decltype(IcmpSendEcho)>("IcmpSendEcho");
  if (function == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return function(icmp, destination, request, request_size, options, reply, reply_size, timeout);
}

}  // namespace tarnwick::ip_helper
