/*
 * Converts between bytes and hexadecimal text. ToUpperHex writes two digits for each byte.
 * ReadHexPairs reads text back two characters at a time through ReadPair, which copies sscanf "%x"
 * on each pair. TextBeforeZero cuts a string at its first zero byte.
 */
#include "store/byte_text.h"

#include <cstddef>
#include <optional>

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
  // A zero byte ends the pair as it would end a C string, so "1" followed by a zero byte reads as
  // 1.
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
    // A pair holds at most two hex digits, so value stays at or below 0xFF and cannot overflow.
    value = value * 16 + *digit;
    any_digit = true;
  }
  if (!any_digit) {
    return std::nullopt;
  }
  // A minus sign negates in unsigned arithmetic and the cast keeps the low 8 bits: "-1" gives the
  // byte 0xFF.
  return static_cast<char>(negative ? 0u - value : value);
}

}  // namespace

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

std::string ReadHexPairs(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 2);
  // Only whole pairs are read: with five characters the loop stops after the second pair and the
  // fifth character is dropped.
  for (std::size_t at = 0; at + 2 <= text.size(); at += 2) {
    if (const auto byte = ReadPair(text.substr(at, 2))) {
      bytes.push_back(*byte);
    }
  }
  return bytes;
}

}  // namespace tarnwick
