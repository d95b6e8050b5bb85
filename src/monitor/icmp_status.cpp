/*
 * Maps an ICMP echo status code to its display text by a linear search of a fixed table. Any code
 * not in the table gets one fixed fallback text.
 */
#include "monitor/icmp_status.h"

#include <array>
#include <string_view>
#include <utility>

namespace tarnwick {
namespace {

// The table holds 0, codes 11001 to 11018 in order, then 11032 and 11050: 21 entries, matching the
// array size.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 21> kStatusTexts{{
    {kIpSuccess, "在线"},
    {11001, "缓存太小"},
    {11002, "网络不能到达"},
    {11003, "主机不能到达"},
    {11004, "协议不能到达"},
    {11005, "端口不能到达"},
    {11006, "IP资源不足"},
    {11007, "错误的IP选项"},
    {11008, "硬件错误"},
    {11009, "信息包太大"},
    {kIpRequestTimedOut, "请求超时"},
    {11011, "错误请求"},
    {11012, "错误路由"},
    {11013, "TTL终止传输"},
    {11014, "TTL终止重新组装"},
    {11015, "参数有问题"},
    {11016, "资源结束"},
    {11017, "选项太大"},
    {kIpBadDestination, "错误目的地"},
    {11032, "谈判IPSEC"},
    {kIpGeneralFailure, "常规失败"},
}};

}  // namespace

std::string IcmpStatusText(std::uint32_t status) {
  for (const auto& [code, text] : kStatusTexts) {
    if (code == status) {
      return std::string(text);
    }
  }
  return "未知错误";
}

}  // namespace tarnwick
