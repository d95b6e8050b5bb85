// Stored passwords, the stored data key and group files as they may be found on disk.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/data_key.h"
#include "store/field_cipher.h"
#include "store/group_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tarnwick::DecryptField(bytes, "0123456789abcdefghijklmnopqrstuvwxyz0123");
  tarnwick::DecryptField(bytes, "");
  tarnwick::DecodeKeyText(bytes, "5729403862");
  tarnwick::DecryptGroupFile(bytes, "5729403862");
  return 0;
}
