// The cipher of stored passwords: the text's code-page bytes under RC4 keyed with the
// bytes of the data key, written as upper-case hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Two upper-case hexadecimal digits per code-page byte of text_utf8; empty for empty.
std::string EncryptField(std::string_view text_utf8, std::string_view data_key);

// The inverse of EncryptField: the code-page bytes of hex read by ReadHexPairs, then
// deciphered; the text ends before its first zero byte.
std::string DecryptField(std::string_view hex, std::string_view data_key);

}  // namespace tarnwick
