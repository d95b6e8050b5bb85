#include "store/field_cipher.h"

#include <cstddef>
#include <optional>

#include "store/byte_text.h"
#include "store/rc4.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned>(c - 'a' + 10);
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<unsigned>(c - 'A' + 10);
  }
  return std::nullopt;
}

// One pair read like sscanf(pair, "%x", &value) on the two characters alone.
std::optional<char> ReadPair(std::string_view pair) {
  pair = pair.substr(0, pair.find('\0'));
  while (!pair.empty() && IsCSpace(pair.front())) {
    pair.remove_prefix(1);
  }
  bool negative = false;
  if (!pair.empty() && (pair.front() == '+' || pair.front() == '-')) {
    negative = pair.front() == '-';
    pair.remove_prefix(1);
  }
  // "0x" alone reads as the number 0, as both C libraries we run on do it.
  if (pair == "0x" || pair == "0X") {
    return '\0';
  }
  unsigned value = 0;
  bool any_digit = false;
  for (const char c : pair) {
    const auto digit = HexDigitValue(c);
    if (!digit) {
      break;
    }
    value = value * 16 + *digit;
    any_digit = true;
  }
  if (!any_digit) {
    return std::nullopt;
  }
  return static_cast<char>(negative ? 0u - value : value);
}

}  // namespace

std::string EncryptField(std::string_view text_utf8, std::string_view data_key) {
  return ToUpperHex(Rc4Crypt(data_key, Utf8ToAnsi(text_utf8)));
}

std::string DecryptField(std::string_view hex, std::string_view data_key) {
  const std::string text = Utf8ToAnsi(hex);
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t at = 0; at + 2 <= text.size(); at += 2) {
    if (const auto byte = ReadPair(std::string_view(text).substr(at, 2))) {
      bytes.push_back(*byte);
    }
  }
  return AnsiToUtf8(TextBeforeZero(Rc4Crypt(data_key, bytes)));
}

}  // namespace tarnwick
