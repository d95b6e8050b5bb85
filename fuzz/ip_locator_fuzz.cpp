// Arbitrary bytes as the location database and as an address text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "servers/ip_locator.h"

namespace {

// Most significant byte first: 0x0F0F0F10 gives 15.15.15.16.
std::string DottedAddress(std::uint32_t n) {
  return std::to_string(n >> 24) + "." + std::to_string(n >> 16 & 255) + "." +
         std::to_string(n >> 8 & 255) + "." + std::to_string(n & 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tarnwick::fuzz::AsText(data, size);
  tarnwick::AddressToNumber(bytes);
  tarnwick::IpLocator locator;
  locator.LoadLocator(std::string(bytes));
  // A 64-bit counter lets the step past 0xFFFFFFFF end the loop rather than wrap. Starting from 1
  // and stepping by 0x0F0F0F0F, it visits 17 addresses, the last being 0xF0F0F0F1.
  for (std::uint64_t n = 1; n <= 0xFFFFFFFF; n += 0x0F0F0F0F) {
    locator.LocateAddress(DottedAddress(static_cast<std::uint32_t>(n)));
  }
  if (size >= 4) {
    std::uint32_t n = 0;
    // The last four bytes, first one highest, name an address of the input's own choosing.
    for (std::size_t i = size - 4; i < size; ++i) {
      n = n << 8 | data[i];
    }
    locator.LocateAddress(DottedAddress(n));
  }
  return 0;
}
