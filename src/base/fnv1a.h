// The 64-bit FNV-1a digest of bytes: quick, the same on every platform and in every run,
// for telling contents apart. It is no protection against anyone who chooses the bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

class Fnv1a64 {
 public:
  // Adds bytes to the digest; adding a text in parts gives the digest of the whole.
  constexpr void Add(std::string_view bytes) {
    for (const char c : bytes) {
      value_ = (value_ ^ static_cast<unsigned char>(c)) * kPrime;
    }
  }
  constexpr std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t value_ = kOffsetBasis;
};

constexpr std::uint64_t Fnv1a64Of(std::string_view bytes) {
  Fnv1a64 digest;
  digest.Add(bytes);
  return digest.value();
}

}  // namespace tarnwick
