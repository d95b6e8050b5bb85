// A list cell shows one line: line breaks and tabs inside a stored text show as a space
// instead of box glyphs. The stored text itself is unchanged.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// CR LF, a lone CR or LF, and a tab each become one space.
std::string OnOneLine(std::string_view text);

}  // namespace tarnwick
