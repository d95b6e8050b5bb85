// Wiping memory that held a secret (a password in the clear), so that it does not stay
// behind in freed memory or a crash dump. The writes go through a volatile pointer: the
// compiler cannot leave them out as stores nobody reads.
#pragma once

#include <cstddef>

namespace tarnwick {

inline void SecureWipe(void* data, std::size_t size) {
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = 0;
  }
}

// Every element of a contiguous container (std::string, std::wstring, std::vector,
// std::array); its size stays.
template <class Container>
void SecureWipe(Container& container) {
  SecureWipe(container.data(), container.size() * sizeof(*container.data()));
}

// Wipes a container when the scope ends, whichever way it ends.
template <class Container>
class WipeOnExit {
 public:
  explicit WipeOnExit(Container& container) : container_(container) {}
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;
  ~WipeOnExit() { SecureWipe(container_); }

 private:
  Container& container_;
};

}  // namespace tarnwick
