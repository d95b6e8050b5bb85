/*
 * Converts paths to and from UTF-8 and writes whole files through FileWriteSteps.
 * WriteFileAtomically first clears temporaries left for the same target. It then creates a fresh,
 * randomly named temporary beside the target, writes and flushes it, closes it and has the steps
 * move it over the target. Any failure after creation removes the temporary.
 */
#include "store/file_io.h"

#include <array>
#include <system_error>

#include "store/byte_text.h"
#include "store/secure_random.h"

namespace tarnwick {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandomBytes = 8;

std::filesystem::path TemporaryPath(const std::filesystem::path& file) {
  std::array<unsigned char, kTemporaryRandomBytes> random{};
  // Random digits keep two writers of one target from choosing the same temporary name, and
  // CreateNewFile refuses a name that exists.
  FillSecureRandom(random);
  std::filesystem::path temporary = file;
  temporary +=
      std::string(kTemporaryMark) +
      ToUpperHex(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
  return temporary;
}

bool IsTemporaryOf(std::string_view name, std::string_view target) {
  // Matches only what TemporaryPath makes: for target "a.reg", "a.reg.tmp-" followed by exactly 16
  // upper-case hexadecimal digits; other files sharing the prefix are kept.
  if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kTemporaryMark)) {
    return false;
  }
  const std::string_view digits = name.substr(target.size() + kTemporaryMark.size());
  return digits.size() == 2 * kTemporaryRandomBytes &&
         digits.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// Temporary files of the target that a crash or a failed removal left behind.
void RemoveStaleTemporaries(const std::filesystem::path& file, const FileWriteSteps& steps) {
  // A bare file name has no parent path, so the current directory is listed.
  const std::filesystem::path directory =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::string target = PathToUtf8(file.filename());
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error) &&
        IsTemporaryOf(PathToUtf8(entry->path().filename()), target)) {
      steps.RemoveFile(entry->path());
    }
  }
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const FileWriteSteps& steps) {
  RemoveStaleTemporaries(file, steps);
  const std::filesystem::path temporary = TemporaryPath(file);
  std::unique_ptr<WritableFile> out = steps.CreateNewFile(temporary);
  if (out == nullptr) {
    return false;
  }
  const bool written = out->Write(bytes) && out->Flush();
  // Closes the temporary before the replace, since ReplaceTarget takes a closed file.
  out.reset();
  if (!written || !steps.ReplaceTarget(temporary, file)) {
    steps.RemoveFile(temporary);
    return false;
  }
  return true;
}

}  // namespace tarnwick
