// Texts compared the way users type names and labels: Latin letters in either case, blanks
// around them left out. Bytes of other characters (UTF-8 lead and continuation bytes) are
// kept as they are.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The text with A-Z as a-z.
std::string LowerAscii(std::string_view text);

// The text without the spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tarnwick
