// Text files written by other programs (a spreadsheet's CSV, a connection profile): their
// bytes to UTF-8, whatever of the usual forms they take.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// UTF-8 with or without a byte-order mark, UTF-16 (little or big endian) with one, and
// otherwise GB18030, the superset of the Chinese Windows code page, when the bytes are
// not well-formed UTF-8. The byte-order mark is dropped; what cannot be decoded reads as
// U+FFFD.
std::string DecodeOutsideText(std::string_view bytes);

}  // namespace tarnwick
