#include "base/bounded_reader.h"

namespace tarnwick {

std::uint32_t BoundedReader::Unsigned(std::uint64_t at, int size) {
  if (at > data_.size() || data_.size() - at < static_cast<std::uint64_t>(size)) {
    failed_ = true;
    return 0;
  }
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(data_[at + i]);
  }
  return value;
}

std::uint8_t BoundedReader::Byte(std::uint64_t at) {
  return static_cast<std::uint8_t>(Unsigned(at, 1));
}

std::uint32_t BoundedReader::U24(std::uint64_t at) {
  return Unsigned(at, 3);
}

std::uint32_t BoundedReader::U32(std::uint64_t at) {
  return Unsigned(at, 4);
}

std::string_view BoundedReader::Text(std::uint64_t at) {
  if (at > data_.size()) {
    failed_ = true;
    return {};
  }
  const std::string_view rest = data_.substr(at);
  return rest.substr(0, rest.find('\0'));
}

}  // namespace tarnwick
