// Reads arbitrary bytes both as a data file and as UTF-8 text, and checks that the two
// directions of the codec agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "store/text_codec.h"

namespace {

constexpr std::string_view kReplacement = "\uFFFD";
constexpr std::string_view kEuro = "€";  // read from 0x80 or A2E3, written as 0x80

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

void CheckFileBytes(std::string_view bytes) {
  const std::string text = tarnwick::AnsiToUtf8(bytes);
  const std::string written = tarnwick::Utf8ToAnsi(text);
  TARNWICK_FUZZ_CHECK(tarnwick::AnsiToUtf8(written) == text);
  if (!Contains(text, kReplacement) && !Contains(text, kEuro)) {
    TARNWICK_FUZZ_CHECK(written == bytes);
  }
}

void CheckUtf8Text(std::string_view text) {
  const std::string bytes = tarnwick::Utf8ToAnsi(text);
  const std::string read = tarnwick::AnsiToUtf8(bytes);
  TARNWICK_FUZZ_CHECK(tarnwick::Utf8ToAnsi(read) == bytes);
  if (!Contains(read, kReplacement)) {
    TARNWICK_FUZZ_CHECK(read == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckFileBytes(input);
  CheckUtf8Text(input);
  return 0;
}
