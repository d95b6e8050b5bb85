// Little-endian reads at outside-given offsets of a byte buffer. A read that does not
// lie wholly inside the buffer yields 0 (or an empty text) and marks the reader failed,
// so a caller can read a whole structure and check once at the end.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

class BoundedReader {
 public:
  explicit BoundedReader(std::string_view data) : data_(data) {}

  std::uint8_t Byte(std::uint64_t at);
  std::uint32_t U24(std::uint64_t at);
  std::uint32_t U32(std::uint64_t at);
  // The bytes from at up to, not including, the next NUL byte or the end of the data.
  // A text may start right at the end of the data (it is then empty).
  std::string_view Text(std::uint64_t at);

  bool failed() const { return failed_; }

 private:
  std::uint32_t Unsigned(std::uint64_t at, int size);

  std::string_view data_;
  bool failed_ = false;
};

}  // namespace tarnwick
