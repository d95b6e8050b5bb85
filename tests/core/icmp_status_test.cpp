/*
 * Checks IcmpStatusText for 0 and for every code with its own text: 11001 to 11018, 11032 and
 * 11050. Codes just outside those, such as 1, 11000, 11019, 11031, 11051, and the largest 32-bit
 * value, fall back to the unknown text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "monitor/icmp_status.h"

namespace tarnwick {
namespace {

TEST(IcmpStatusTextTest, EveryCodeOfTheTableAndUnknownOnes) {
  struct Case {
    std::uint32_t code;
    std::string text;
  };
  // Each case is streamed with its code, so a failed match names the code at fault.
  for (const Case& c : {
           Case{0, "在线"},
           Case{11001, "缓存太小"},
           Case{11002, "网络不能到达"},
           Case{11003, "主机不能到达"},
           Case{11004, "协议不能到达"},
           Case{11005, "端口不能到达"},
           Case{11006, "IP资源不足"},
           Case{11007, "错误的IP选项"},
           Case{11008, "硬件错误"},
           Case{11009, "信息包太大"},
           Case{11010, "请求超时"},
           Case{11011, "错误请求"},
           Case{11012, "错误路由"},
           Case{11013, "TTL终止传输"},
           Case{11014, "TTL终止重新组装"},
           Case{11015, "参数有问题"},
           Case{11016, "资源结束"},
           Case{11017, "选项太大"},
           Case{11018, "错误目的地"},
           Case{11032, "谈判IPSEC"},
           Case{11050, "常规失败"},
           Case{1, "未知错误"},
           Case{11000, "未知错误"},
           Case{11019, "未知错误"},
           Case{11031, "未知错误"},
           Case{11051, "未知错误"},
           Case{0xFFFFFFFF, "未知错误"},
       }) {
    EXPECT_EQ(IcmpStatusText(c.code), c.text) << c.code;
  }
}

}  // namespace
}  // namespace tarnwick
