// The connection profile handed to the remote-desktop client: a fixed template filled
// with one server's fields and the connection options, written beside the program under a
// name of its own that no file there holds yet.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

// How a try to make a profile file of a name went.
enum class ProfileFileMade {
  kMade,    // the file is new and holds the profile
  kTaken,   // a file of that name is there already; it was left alone
  kFailed,  // the file could not be made
};

inline constexpr int kMostProfileFileNames = 100;

// The file name of the nth try for a profile: "<name>.rdp" first, then "<name> (2).rdp",
// "<name> (3).rdp" and so on.
std::string ProfileFileName(std::string_view profile_name, int number);

// Makes the profile's file with make (which must never replace a file), trying the names
// of ProfileFileName in turn while the name is taken, up to kMostProfileFileNames of them.
// The name of the file made; nullopt when one could not be made or every name was taken.
std::optional<std::string> MakeProfileFile(
    std::string_view profile_name,
    const std::function<ProfileFileMade(const std::string& file_name)>& make);

}  // namespace tarnwick
