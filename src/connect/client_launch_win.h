// Opening a remote-desktop session: the profile of the server is written beside the
// program, the system's client is started on it, and the profile is deleted once the
// client has had time to read it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "connect/rdp_profile.h"
#include "store/connection_options.h"
#include "store/json_document.h"

namespace tarnwick {

struct ConnectRequest {
  const JsonDocument& servers;
  std::size_t index;  // the server's row
  std::string_view data_key;
  const ConnectionOptions& options;
  ScreenResolution screen;
  const std::filesystem::path& program_directory;
};

// Writes the profile, starts mstsc.exe of the system directory on it with the
// force-login switch, waits at most 1000 ms for the client to be ready for input, pauses
// 500 ms and deletes the profile. The message for the user when the profile could not
// be written or the client could not be started (the profile is then deleted at once);
// nullopt when the client was started.
std::optional<std::string_view> ConnectToServer(const ConnectRequest& request);

}  // namespace tarnwick
