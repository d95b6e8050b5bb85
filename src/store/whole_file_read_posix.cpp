#include <fstream>

#include "store/file_io.h"

namespace tarnwick {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t max_bytes) {
  // Unbuffered: the file is read with one read into the string, and no buffer is made
  // for it first.
  std::ifstream in;
  in.rdbuf()->pubsetbuf(nullptr, 0);
  in.open(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uintmax_t>(size) > max_bytes) {
    return std::nullopt;
  }
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0 && !in.read(bytes.data(), size)) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tarnwick
