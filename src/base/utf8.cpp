/*
 * Reads one UTF-8 character from the front of a text, reports whether a well-formed one starts
 * there, and writes code points back as UTF-8; WellFormedUtf8Length works from DecodeUtf8's
 * results.
 */
#include "base/utf8.h"

#include <cstdint>

namespace tarnwick {

DecodedCharacter DecodeUtf8(std::string_view text) {
  const auto byte_at = [text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte_at(0);
  if (lead < 0x80) {
    return {lead, 1};
  }
  std::size_t length = 0;
  std::uint8_t low = 0x80;  // allowed range of the second byte
  std::uint8_t high = 0xBF;
  char32_t code_point = 0;
  // Any other lead byte (80 to C1, F5 to FF) falls through to the one-byte replacement below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
    high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
  } else {
    return {kReplacementCharacter, 1};
  }
  // A text cut short or a bad continuation byte gives the replacement over the i bytes already
  // taken: E2 82 at the end of the text gives {U+FFFD, 2}, and E0 80 gives {U+FFFD, 1} because 80
  // is below A0.
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) {
      return {kReplacementCharacter, i};
    }
    const std::uint8_t byte = byte_at(i);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
      return {kReplacementCharacter, i};
    }
    // For C3 A9 this builds (0x03 << 6) | 0x29 = U+00E9.
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  return {code_point, length};
}

std::size_t WellFormedUtf8Length(std::string_view text) {
  const DecodedCharacter decoded = DecodeUtf8(text);
  // A replacement result counts as well-formed only when the text really begins with the encoded
  // U+FFFD.
  const bool replaced =
      decoded.code_point == kReplacementCharacter && !text.starts_with("\xEF\xBF\xBD");
  return replaced ? 0 : decoded.length;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  char bytes[4];
  std::size_t length = 0;
  const auto put = [&](std::uint32_t byte) { bytes[length++] = static_cast<char>(byte); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
    put(0x80 | (code_point & 0x3F));
  }
  out.append(bytes, length);
}

}  // namespace tarnwick
