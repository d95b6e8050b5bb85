/*
 * Fills a byte span from the kernel's random source with getrandom, looping until every byte is
 * filled; interrupted calls are retried, and any other failure aborts.
 */
#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "store/secure_random.h"

namespace tarnwick {

void FillSecureRandom(std::span<unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      std::abort();
    }
    // getrandom may return fewer bytes than asked, so only the part not yet filled is requested
    // again.
    bytes = bytes.subspan(static_cast<std::size_t>(got));
  }
}

}  // namespace tarnwick
