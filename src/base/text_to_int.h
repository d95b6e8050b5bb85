// The program's one reading of an integer from text (fees, days, ports, settings).
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// Reads the leading integer of a UTF-8 text: skips blanks (space, tab, line breaks,
// vertical tab, form feed), takes an optional sign and the decimal digits after it and
// stops at the first other character. Full-width digits, signs and blanks count as
// their ASCII forms. A text without leading digits gives 0. A number beyond the 32-bit
// range gives INT32_MAX or INT32_MIN, as the Windows C runtime's atoi does. Keeps no
// state, so worker threads may call it too.
std::int32_t TextToInt(std::string_view utf8);

}  // namespace tarnwick
