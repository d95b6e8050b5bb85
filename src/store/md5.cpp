/*
 * Computes MD5 over a whole byte string in one call. Whole 64-byte blocks are processed straight
 * from the input. The remainder, padding and bit length are then laid out in a 128-byte buffer and
 * processed as one or two more blocks. ProcessBlock updates the four-word state in place; Md5
 * writes that state out little-endian as 16 bytes, and Md5Hex spells them as upper-case
 * hexadecimal.
 */
#include "store/md5.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "store/byte_text.h"

namespace tarnwick {
namespace {

constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four rotation amounts per round, picked by round * 4 + step % 4.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

using State = std::array<std::uint32_t, 4>;

std::uint32_t LoadLittleEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void ProcessBlock(State& state, const unsigned char* block) {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t w = 0; w < words.size(); ++w) {
    // The 16 message words are read little-endian.
    words[w] = LoadLittleEndian(block + 4 * w);
  }
  auto [a, b, c, d] = state;
  for (std::size_t step = 0; step < 64; ++step) {
    // Each round of 16 steps has its own mixing function and order of message words; for example,
    // step 17 is in round 1 and uses word (5 * 17 + 1) % 16 = 6.
    const std::size_t round = step / 16;
    std::uint32_t mixed = 0;
    std::size_t word = 0;
    if (round == 0) {
      mixed = (b & c) | (~b & d);
      word = step;
    } else if (round == 1) {
      mixed = (d & b) | (~d & c);
      word = (5 * step + 1) % 16;
    } else if (round == 2) {
      mixed = b ^ c ^ d;
      word = (3 * step + 5) % 16;
    } else {
      mixed = c ^ (b | ~d);
      word = (7 * step) % 16;
    }
    const std::uint32_t sum = a + mixed + kSines[step] + words[word];
    // The registers rotate: a, d and c take the old d, c and b, and the new b adds the rotated sum
    // to the old b. All arithmetic wraps modulo 2^32.
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kShifts[round * 4 + step % 4]);
  }
  // The block's result is added onto the incoming state, not stored in place of it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
  State state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole_blocks = bytes.size() / 64;
  for (std::size_t block = 0; block < whole_blocks; ++block) {
    ProcessBlock(state, data + 64 * block);
  }

  // The rest, the 0x80 marker, zero padding and the bit length fill one or two blocks.
  std::array<unsigned char, 128> tail{};
  const std::size_t rest = bytes.size() % 64;
  for (std::size_t k = 0; k < rest; ++k) {
    tail[k] = data[64 * whole_blocks + k];
  }
  tail[rest] = 0x80;
  // The marker and the 8-byte length need 9 bytes after the rest. With rest 55 they fit in 64
  // bytes (55 + 1 + 8 = 64); with rest 56 the tail takes 128.
  const std::size_t tail_size = rest < 56 ? 64 : 128;
  const std::uint64_t bit_length = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (std::size_t k = 0; k < 8; ++k) {
    // The bit length goes little-endian into the tail's last 8 bytes.
    tail[tail_size - 8 + k] = static_cast<unsigned char>(bit_length >> (8 * k));
  }
  for (std::size_t offset = 0; offset < tail_size; offset += 64) {
    ProcessBlock(state, tail.data() + offset);
  }

  Md5Digest digest{};
  for (std::size_t k = 0; k < digest.size(); ++k) {
    // Byte k is byte k % 4 of word k / 4, so the low byte of state[0] comes first.
    digest[k] = static_cast<unsigned char>(state[k / 4] >> (8 * (k % 4)));
  }
  return digest;
}

std::string Md5Hex(std::string_view bytes) {
  const Md5Digest digest = Md5(bytes);
  return ToUpperHex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace tarnwick
