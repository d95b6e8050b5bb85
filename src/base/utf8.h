// The program's one reading of UTF-8. A byte sequence that is not well-formed UTF-8 reads
// as U+FFFD for its longest well-formed beginning (at least one byte), as Unicode
// recommends, so a following valid character is never swallowed and no read goes past
// the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCharacter {
  char32_t code_point;
  std::size_t length;  // bytes taken from the text, at least 1
};

// Decodes the character at the start of a text that is not empty.
DecodedCharacter DecodeUtf8(std::string_view text);

// The length of the well-formed character at the start of a text that is not empty; 0
// when none starts there.
std::size_t WellFormedUtf8Length(std::string_view text);

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace tarnwick
