// The cipher of stored passwords: the text's code-page bytes under RC4 keyed with the
// bytes of the data key, written as upper-case hexadecimal.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Two upper-case hexadecimal digits per code-page byte of text_utf8; empty for empty.
std::string EncryptField(std::string_view text_utf8, std::string_view data_key);

// The inverse of EncryptField, lenient the way stored files have always been read: the
// text is taken two characters at a time, each pair read like C's sscanf "%x" (leading
// white space, a sign, an "0x" prefix, then hex digits; the low 8 bits of the number
// are the byte; a pair without a number is skipped); an odd last character is ignored;
// the deciphered text ends before its first zero byte.
std::string DecryptField(std::string_view hex, std::string_view data_key);

}  // namespace tarnwick
