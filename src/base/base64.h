// Base64 text (RFC 4648, the standard alphabet) back to its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The bytes of the text; blanks and line breaks anywhere are skipped, the "=" padding
// may be left out. nullopt for any other character, a padding before the end, or a
// length no encoding gives.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace tarnwick
