// The RC4 stream cipher, used by the group-file cipher and the field cipher.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// bytes XORed with the RC4 key stream of key (enciphers and deciphers alike), in place:
// bytes given as a temporary are not copied. The key may hold any bytes, zero bytes
// included. An empty key skips the key scheduling, so the key stream comes from the
// unkeyed state S = 0..255.
std::string Rc4Crypt(std::string_view key, std::string bytes);

}  // namespace tarnwick
