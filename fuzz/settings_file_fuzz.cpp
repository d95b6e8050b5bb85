// The settings file as it may be found on disk: any bytes are read, and a value written
// into them is what a read finds afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tarnwick::FindIniValue(bytes, "RDP", "压缩", 10239);
  tarnwick::FindIniValue(bytes, "配置", "密钥", 16);
  const std::string written = tarnwick::SetIniValue(bytes, "配置", "密钥", "a1");
  if (tarnwick::FindIniValue(written, "配置", "密钥", 10239) != "a1") {
    std::abort();
  }
  return 0;
}
