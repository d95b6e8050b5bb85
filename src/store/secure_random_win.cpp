
/*
 * Fills a byte span with random bytes from the system-preferred generator through
 * bcrypt::GenRandom, in pieces that fit its ULONG length, and aborts the process on any failure.
 */
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "store/bcrypt_win.h"
#include "store/secure_random.h"

namespace tarnwick {

void FillSecureRandom(std::span<unsigned char> bytes) {
  while (!bytes.empty()) {
    // A span longer than ULONG can count is filled in several calls, each of at most ULONG's
    // maximum.
    const std::size_t chunk =
        std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max());
    if (!BCRYPT_SUCCESS(bcrypt::GenRandom(nullptr, bytes.data(), static_cast<ULONG>(chunk),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      std::abort();
    }
    bytes = bytes.subspan(chunk);
  }
}

}  // namespace tarnwick
