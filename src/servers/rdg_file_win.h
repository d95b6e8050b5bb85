// A remote-desktop group file (.rdg) read with the system's XML reader into servers.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "servers/imported_server.h"
#include "servers/rdg_servers.h"

namespace tarnwick {

// The servers of the file's bytes, or why they cannot be read ("第 3 行: XML 格式不正确",
// "不是 .rdg 分组文件"); a file that is no well-formed XML gives no servers at all.
std::variant<ImportedServers, std::string> ReadRdgServers(
    std::string_view bytes, const StoredPasswordReader& read_password);

}  // namespace tarnwick
