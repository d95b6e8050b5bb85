// Small conversions between bytes and the texts the stores keep.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Each byte as two upper-case hexadecimal digits, no separators.
std::string ToUpperHex(std::string_view bytes);

// Hexadecimal text read leniently, the way stored passwords have always been read: two
// characters at a time, each pair like C's sscanf "%x" on those two characters alone
// (leading white space, a sign, an "0x" prefix, then hex digits; the byte is the low 8
// bits of the number); a pair without a number gives no byte; an odd last character is
// ignored.
std::string ReadHexPairs(std::string_view text);

// The bytes before the first zero byte (all of them when there is none).
std::string TextBeforeZero(std::string bytes);

}  // namespace tarnwick
