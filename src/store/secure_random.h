// Bytes from the operating system's cryptographic random source.
#pragma once

#include <span>

namespace tarnwick {

// Fills bytes with cryptographically secure random bytes. The source does not fail on a
// working system; if it does, the process stops rather than hand out guessable secrets.
void FillSecureRandom(std::span<unsigned char> bytes);

}  // namespace tarnwick
