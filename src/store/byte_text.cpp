#include "store/byte_text.h"

namespace tarnwick {

std::string ToUpperHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

std::string TextBeforeZero(std::string bytes) {
  if (const auto end = bytes.find('\0'); end != std::string::npos) {
    bytes.resize(end);
  }
  return bytes;
}

}  // namespace tarnwick
