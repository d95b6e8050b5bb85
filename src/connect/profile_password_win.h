// The login password as the connection profile carries it: protected by the Windows
// data-protection service for the current user and written as hexadecimal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Size of the plaintext block handed to the protection service.
inline constexpr std::size_t kProfilePasswordBlockSize = 512;

// The text up to its first NUL as UTF-16 little-endian bytes with a terminating NUL code
// unit; no bytes for an empty text.
std::vector<unsigned char> ToUtf16(std::string_view utf8);

// The 512-byte block: the wide form of the password (cut at 512 bytes), then zero bytes.
// It is protected for the current user with the description "psw"; every byte of the
// result becomes two upper-case hexadecimal digits, followed by one more "0". When the
// service fails the result is the single "0".
std::string ProtectProfilePassword(std::string_view password);

// The inverse, for a profile written on this machine by this user (by this program or the
// system's client): the hex text (an odd last digit left out) unprotected, its wide text
// up to the first NUL as UTF-8. nullopt when it is no hex or the service refuses it.
std::optional<std::string> UnprotectProfilePassword(std::string_view hex);

// Bytes protected for the current user (as another program keeps a password in its own
// files) unprotected, their wide text up to the first NUL as UTF-8. nullopt when the
// service refuses them: another user's, another machine's, or no protected bytes.
std::optional<std::string> UnprotectUserPassword(std::string_view protected_bytes);

}  // namespace tarnwick
