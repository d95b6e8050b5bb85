// The cipher of the group files: RC4 under a 40-bit key taken from the MD5 digest of a
// pass phrase, the bytes a Windows base cryptographic provider produces for an RC4 key
// derived from an MD5 hash with default length and salt. Stored group files depend on
// these exact bytes.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Enciphers the bytes of a group file; the length does not change. Empty in, empty out.
std::string EncryptGroupFile(std::string bytes, std::string_view pass_phrase);

// Deciphers a group file; the result ends before the first zero byte. Empty in, empty
// out. A wrong pass phrase is not detected: it yields other bytes.
std::string DecryptGroupFile(std::string_view bytes, std::string_view pass_phrase);

}  // namespace tarnwick
