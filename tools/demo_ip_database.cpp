/*
 * Builds the bytes of the demo IP database from a fixed table of address ranges. Each range is
 * copied in table order into a QqwryRange, with its country and area text passed through
 * Utf8ToAnsi, and the whole list goes to ipdb::BuildQqwry. The layout fields make the built file
 * use inline, redirected and twice-redirected record forms.
 */
#include "demo_ip_database.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "qqwry_writer.h"
#include "servers/ip_locator.h"
#include "store/text_codec.h"

namespace tarnwick::demo {
namespace {

using ipdb::AreaLayout;
using ipdb::CountryLayout;
using ipdb::QqwryRange;

// Packs four bytes into one 32-bit value, first byte highest: Address(192, 168, 0, 0) is
// 0xC0A80000. Each part must be 0 to 255, or it spills into its neighbour.
constexpr std::uint32_t Address(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                std::uint32_t d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// Start and end are both inclusive, so the next range begins at end + 1. Ranges that leave out the
// layouts get the inline forms.
struct DemoRange {
  std::uint32_t start;
  std::uint32_t end;
  std::string_view country;
  std::string_view area;
  CountryLayout country_layout = CountryLayout::kInline;
  AreaLayout area_layout = AreaLayout::kInline;
};

// Sorted and without gaps, so every address has its own range. The layouts vary so that
// the demo database uses every record form the reader knows.
const std::vector<DemoRange>& DemoRanges() {
  static const std::vector<DemoRange> ranges = {
      {Address(0, 0, 0, 0), Address(0, 255, 255, 255), "保留地址", kLocatorMarkText},
      {Address(1, 0, 0, 0), Address(9, 255, 255, 255), "演示公网", kLocatorMarkText},
      {Address(10, 0, 0, 0), Address(10, 255, 255, 255), "内网地址", "10段私有网络",
       CountryLayout::kRedirected},
      {Address(11, 0, 0, 0), Address(126, 255, 255, 255), "演示公网", ""},
      {Address(127, 0, 0, 0), Address(127, 0, 0, 255), "本机地址", "回环网络",
       CountryLayout::kAllRedirected, AreaLayout::kRedirectedByte1},
      {Address(127, 0, 1, 0), Address(127, 0, 1, 255), "本机地址", "演示香港机房",
       CountryLayout::kAllRedirectedTwice},
      {Address(127, 0, 2, 0), Address(127, 0, 2, 255), "本机地址", "演示美国机房",
       CountryLayout::kRedirected, AreaLayout::kRedirectedByte2},
      {Address(127, 0, 3, 0), Address(127, 255, 255, 255), "本机地址", "回环网络",
       CountryLayout::kRedirected, AreaLayout::kRedirectedByte1},
      {Address(128, 0, 0, 0), Address(192, 167, 255, 255), "演示公网", kLocatorMarkText},
      {Address(192, 168, 0, 0), Address(192, 168, 255, 255), "内网地址", "192.168段私有网络",
       CountryLayout::kRedirected},
      {Address(192, 169, 0, 0), Address(255, 255, 255, 255), "演示公网", kLocatorMarkText},
  };
  return ranges;
}

}  // namespace

// Keeps the table's ascending order, since the ranges go to BuildQqwry in the order they are
// pushed.
std::string BuildDemoIpDatabase() {
  std::vector<QqwryRange> ranges;
  for (const DemoRange& range : DemoRanges()) {
    ranges.push_back({range.start, range.end, Utf8ToAnsi(range.country), Utf8ToAnsi(range.area),
                      range.country_layout, range.area_layout});
  }
  return ipdb::BuildQqwry(ranges);
}

}  // namespace tarnwick::demo
