// Whole-file reads and atomic whole-file writes of user data.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_write_steps.h"

namespace tarnwick {

// A path from UTF-8 text (Unicode file names on every platform).
std::filesystem::path PathFromUtf8(std::string_view utf8);
// The UTF-8 text of a path.
std::string PathToUtf8(const std::filesystem::path& path);

// The whole content of a file; nullopt when it is missing, unreadable or longer
// than max_bytes. Reading it keeps no other program, nor this one, from replacing,
// renaming or deleting the file meanwhile.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::size_t max_bytes = std::size_t{1} << 30);

// Writes the bytes to a new temporary file beside the target ("<file name>.tmp-" and 16
// random upper-case hexadecimal digits), flushes it to the disk and then replaces the
// target with it, so that a crash or power cut leaves either the old or the new content
// whole.
// Temporary files of the same target left by an earlier run are removed first. On
// failure, including a target marked read-only, the target is untouched, no temporary
// file is left and false is returned.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const FileWriteSteps& steps = SystemFileWriteSteps());

}  // namespace tarnwick
