// The texts shown for the status codes of an ICMP echo (the IP status codes of Windows).
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

inline constexpr std::uint32_t kIpSuccess = 0;
inline constexpr std::uint32_t kIpRequestTimedOut = 11010;
inline constexpr std::uint32_t kIpBadDestination = 11018;
inline constexpr std::uint32_t kIpGeneralFailure = 11050;

// The status text of a code; "未知错误" for a code outside the table.
std::string IcmpStatusText(std::uint32_t status);

}  // namespace tarnwick
