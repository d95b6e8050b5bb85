/*
 * Builds random text by joining the chosen character classes into one alphabet, then picking each
 * character's index with UniformIndex. UniformIndex draws bytes from FillSecureRandom in batches
 * of 64 and rejects any byte that would make some indexes more likely than others.
 */
#include "store/random_text.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "store/secure_random.h"

namespace tarnwick {
namespace {

std::string Alphabet(int classes) {
  static constexpr std::array<std::pair<int, std::string_view>, 4> kParts = {{
      {kRandomDigits, "0123456789"},
      {kRandomLowerCase, "abcdefghijklmnopqrstuvwxyz"},
      {kRandomUpperCase, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {kRandomPunctuation, " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
  }};
  // Bits outside the four classes do not count. With none of the four set, the alphabet falls back
  // to digits, so it is never empty and UniformIndex never gets a size of zero.
  if ((classes & (kRandomDigits | kRandomLowerCase | kRandomUpperCase | kRandomPunctuation)) == 0) {
    classes = kRandomDigits;
  }
  std::string alphabet;
  for (const auto& [flag, characters] : kParts) {
    if ((classes & flag) != 0) {
      alphabet += characters;
    }
  }
  return alphabet;
}

// Random bytes drawn in batches; a byte at or above the largest multiple of the
// alphabet's size is thrown away so that every index is equally likely.
class UniformIndex {
 public:
  // limit_ is the largest multiple of size not above 256. For example, size 62 gives 256 - 8 =
  // 248, so bytes 248..255 are rejected and each index is reached by exactly 4 byte values. The
  // largest alphabet has 95 characters, so limit_ is never below size.
  explicit UniformIndex(std::size_t size) : size_(size), limit_(256 - 256 % size) {}

  std::size_t Next() {
    for (;;) {
      if (used_ == batch_.size()) {
        FillSecureRandom(batch_);
        used_ = 0;
      }
      const unsigned char byte = batch_[used_++];
      if (byte < limit_) {
        return byte % size_;
      }
    }
  }

 private:
  std::size_t size_;
  std::size_t limit_;
  std::array<unsigned char, 64> batch_{};
  // Starting used_ at the batch size makes the first Next fill the batch before reading from it.
  std::size_t used_ = batch_.size();
};

}  // namespace

std::string RandomText(int length, int classes) {
  if (length < 1) {
    return {};
  }
  const std::string alphabet = Alphabet(classes);
  UniformIndex index(alphabet.size());
  std::string text(static_cast<std::size_t>(length), '\0');
  for (char& c : text) {
    c = alphabet[index.Next()];
  }
  return text;
}

}  // namespace tarnwick
