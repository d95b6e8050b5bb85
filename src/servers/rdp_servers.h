// A server from a connection profile (.rdp) as the system's remote-desktop client writes
// it: UTF-16 with a byte-order mark or UTF-8, one "name:type:value" setting a line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "servers/imported_server.h"

namespace tarnwick {

// Deciphers the hex text of "password 51:b:" (the current user's data protection); nullopt
// when it cannot.
using ProfilePasswordReader = std::function<std::optional<std::string>(std::string_view hex)>;

// "full address:s:" (a port after ":" or from "server port:i:"), "username:s:" and the
// password; the remark is the file's name without ".rdp". A password that cannot be
// deciphered is left empty and the server warns of it.
ImportedServer ReadRdpServer(std::string_view bytes, std::string_view name_without_ending,
                             const ProfilePasswordReader& read_password);

}  // namespace tarnwick
