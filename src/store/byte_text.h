// Small conversions between bytes and the texts the stores keep.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Each byte as two upper-case hexadecimal digits, no separators.
std::string ToUpperHex(std::string_view bytes);

// The bytes before the first zero byte (all of them when there is none).
std::string TextBeforeZero(std::string bytes);

}  // namespace tarnwick
