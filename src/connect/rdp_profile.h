// The connection profile handed to the remote-desktop client: a fixed template filled
// with one server's fields and the connection options, written beside the program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/connection_options.h"

namespace tarnwick {

// Width and height of the primary display in pixels, measured once at start-up; 0 when
// the measurement failed.
struct ScreenResolution {
  int width = 0;
  int height = 0;
};

// The server fields a profile needs, already deciphered and protected.
struct RdpServerFields {
  std::string address;
  std::string port;
  std::string user;
  std::string protected_password;  // hexadecimal text from ProtectProfilePassword
};

// The 51 template lines joined by CR LF, placeholders included, no line break at the end.
extern const std::string_view kRdpProfileTemplate;

// The filled profile text (UTF-8). Every placeholder of the template is replaced once;
// text that a field brings in is never searched for placeholders again, and line breaks
// inside a field are dropped so that a field cannot add settings of its own.
std::string BuildRdpProfile(const RdpServerFields& server, const ConnectionOptions& options,
                            ScreenResolution screen);

// The base name of the profile file: the remark, or the address when the remark is empty,
// without spaces (ASCII and full-width) and CR LF pairs. Characters that a file name cannot
// hold become "_", a device name such as "CON" gets a leading "_", and the name is cut to
// kMaxProfileNameLength characters, so the file always lies in the program directory.
std::string ProfileName(std::string_view remark, std::string_view address);

inline constexpr std::size_t kMaxProfileNameLength = 80;

// program_directory / (profile_name + ".rdp").
std::filesystem::path RdpProfilePath(const std::filesystem::path& program_directory,
                                     std::string_view profile_name);

// Writes the profile as code page 936 bytes (GB18030 for characters outside it), replacing
// an existing file atomically. False when the file could not be written.
bool WriteRdpProfile(const std::filesystem::path& file, std::string_view profile);

}  // namespace tarnwick
