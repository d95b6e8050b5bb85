// Whole-file reads and atomic whole-file writes of user data.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// A path from UTF-8 text (Unicode file names on every platform).
std::filesystem::path PathFromUtf8(std::string_view utf8);
// The UTF-8 text of a path.
std::string PathToUtf8(const std::filesystem::path& path);

// The whole content of a file; nullopt when it is missing, unreadable or longer
// than max_bytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::size_t max_bytes = std::size_t{1} << 30);

// Writes the bytes to a temporary file beside the target and then replaces the
// target with it. On failure the target is untouched and false is returned.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarnwick
