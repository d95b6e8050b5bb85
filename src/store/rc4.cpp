/*
 * Runs RC4 key scheduling over a 256-byte state, then XORs each byte with the next key-stream
 * byte. Because of this, the same call with the same key both enciphers and deciphers.
 */
#include "store/rc4.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tarnwick {

std::string Rc4Crypt(std::string_view key, std::string bytes) {
  std::array<std::uint8_t, 256> s{};
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<std::uint8_t>(i);
  }
  if (!key.empty()) {
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // The key repeats cyclically over the 256 steps, and uint8_t arithmetic wraps modulo 256, so
      // j always stays a valid index.
      j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
      std::swap(s[i], s[j]);
    }
  }

  std::uint8_t i = 0;
  std::uint8_t j = 0;
  for (char& c : bytes) {
    i = static_cast<std::uint8_t>(i + 1);
    const std::uint8_t si = s[i];
    j = static_cast<std::uint8_t>(j + si);
    const std::uint8_t sj = s[j];
    s[i] = sj;
    s[j] = si;
    c = static_cast<char>(static_cast<std::uint8_t>(c) ^ s[static_cast<std::uint8_t>(si + sj)]);
  }
  return bytes;
}

}  // namespace tarnwick
