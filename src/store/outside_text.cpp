/*
 * Converts text bytes from other programs to UTF-8, judging by how they start. A UTF-8 mark leads
 * to decoding one character at a time, and a UTF-16 mark to a conversion that pairs surrogates.
 * Unmarked bytes are kept as they are when they are well-formed UTF-8, and otherwise go to
 * AnsiToUtf8.
 */
#include "store/outside_text.h"

#include "base/utf8.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

bool IsWellFormedUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = WellFormedUtf8Length(bytes);
    if (length == 0) {
      return false;
    }
    bytes.remove_prefix(length);
  }
  return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool little_endian) {
  const auto unit_at = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? static_cast<char32_t>(first | (second << 8))
                         : static_cast<char32_t>((first << 8) | second);
  };
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = unit_at(i);
    // The i + 3 check ensures both bytes of the next unit exist. For example, D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit_at(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // An unpaired high surrogate or a lone low surrogate becomes one U+FFFD per unit.
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    AppendUtf8(text, surrogate ? kReplacementCharacter : unit);
  }
  if (i < bytes.size()) {
    AppendUtf8(text, kReplacementCharacter);  // half a unit at the end
  }
  return text;
}

}  // namespace

std::string DecodeOutsideText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
      const DecodedCharacter decoded = DecodeUtf8(bytes);
      AppendUtf8(text, decoded.code_point);
      bytes.remove_prefix(decoded.length);
    }
    return text;
  }
  if (bytes.starts_with("\xFF\xFE")) {
    return Utf16ToUtf8(bytes.substr(2), true);
  }
  if (bytes.starts_with("\xFE\xFF")) {
    return Utf16ToUtf8(bytes.substr(2), false);
  }
  // Empty unmarked input counts as well formed and comes back empty.
  return IsWellFormedUtf8(bytes) ? std::string(bytes) : AnsiToUtf8(bytes);
}

}  // namespace tarnwick
