// Helpers shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace tarnwick::fuzz {

// Ends the run as a finding when a property of the code under test does not hold.
#define TARNWICK_FUZZ_CHECK(property)                                                   \
  do {                                                                                  \
    if (!(property)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #property); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A directory of this process for the files a target reads, in memory when the system
// offers it so that writing an input costs no disk work; removed at exit.
class ScratchFiles {
 public:
  ScratchFiles() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    // A random name: fuzzing jobs run side by side, each with a folder of its own.
    path_ = base / ("tarnwick-fuzz-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Puts the bytes into a file of the directory, replacing what it held.
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TARNWICK_FUZZ_CHECK(out.flush());
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tarnwick::fuzz
