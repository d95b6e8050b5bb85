/*
 * Reads one server from a .rdp profile. The bytes are decoded to text, and four settings are
 * picked by their lower-cased name while the rest are ignored. When a setting repeats, its last
 * line wins. The port and the password are settled after the loop. The file name then becomes the
 * remark, and the server is checked.
 */
#include "servers/rdp_servers.h"

#include "base/ascii_text.h"
#include "servers/import_fields.h"
#include "store/outside_text.h"

namespace tarnwick {
namespace {

struct Setting {
  std::string name;  // lower case
  std::string_view value;
};

// "name:type:value"; nullopt for a line of another shape.
std::optional<Setting> SettingOf(std::string_view line) {
  // The name is the text before the first colon and the value is everything after the second. So
  // "full address:s:host:3390" gives the value "host:3390".
  const std::size_t first = line.find(':');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t second = line.find(':', first + 1);
  if (second == std::string_view::npos) {
    return std::nullopt;
  }
  return Setting{LowerAscii(line.substr(0, first)), line.substr(second + 1)};
}

}  // namespace

ImportedServer ReadRdpServer(std::string_view bytes, std::string_view name_without_ending,
                             const ProfilePasswordReader& read_password) {
  const std::string text = DecodeOutsideText(bytes);
  ImportedServer server;
  std::string port;
  std::string_view password_hex;
  std::size_t start = 0;
  // \r and \n each end a line, so a CRLF pair leaves an empty line between them, which SettingOf
  // rejects.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    end = end == std::string::npos ? text.size() : end;
    if (const auto setting = SettingOf(std::string_view(text).substr(start, end - start))) {
      if (setting->name == "full address") {
        SetAddressAndPort(server, setting->value);
      } else if (setting->name == "server port") {
        port = std::string(setting->value);
      } else if (setting->name == "username") {
        server.user = std::string(setting->value);
      } else if (setting->name == "password 51") {
        password_hex = setting->value;
      }
    }
    start = end + 1;
  }
  // A port given in the full address wins. A "server port" of 3389 is left empty as the default.
  if (server.port.empty() && !port.empty() && port != "3389") {
    server.port = port;
  }
  if (!password_hex.empty()) {
    // A missing reader is treated like one that fails: the password is empty and the server warns.
    const std::optional<std::string> password =
        read_password ? read_password(password_hex) : std::nullopt;
    server.password = password.value_or("");
    if (!password) {
      server.warning = std::string(kPasswordNotDecipheredWarning);
    }
  }
  server.remark = std::string(name_without_ending);
  server.problem = CheckImportedServer(server);
  return server;
}

}  // namespace tarnwick
