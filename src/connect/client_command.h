// How the remote-desktop client is started on a profile: its program, its command line
// with the force-login switch, and the server fields a connection reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/json_document.h"

namespace tarnwick {

inline constexpr std::string_view kSelectServerToConnectMessage = "请选择要连接的服务器！";
inline constexpr std::string_view kProfileNotWrittenMessage = "远程RDP文件写出出错!";
inline constexpr std::string_view kClientNotStartedMessage = "远程桌面客户端启动失败!";

// The client's file name in the system directory.
inline constexpr std::string_view kClientFileName = "mstsc.exe";

// The switch appended to the command line for the stored "强制模式": " /admin " for "0",
// " /console " for "1", a single space for "2", nothing for any other text.
std::string_view ForceLoginSwitch(std::string_view force_login);

// The quoted client program, a space, the quoted profile path, then the force-login
// switch. Neither path can hold a quotation mark, so quoting keeps each one argument.
std::string ClientCommandLine(std::string_view client_program, std::string_view profile_path,
                              std::string_view force_login);

// The fields of server index that a connection uses, the password deciphered.
struct ConnectFields {
  std::string address;
  std::string port;
  std::string user;
  std::string password;
  std::string remark;
};
ConnectFields ReadConnectFields(const JsonDocument& servers, std::size_t index,
                                std::string_view data_key);

}  // namespace tarnwick
