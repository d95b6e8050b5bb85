/*
 * Builds the client's command line from its program, the profile path and the stored force-login
 * text, and reads one server row's connection fields, deciphering the password with the data key.
 */
#include "connect/client_command.h"

#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace

std::string_view ForceLoginSwitch(std::string_view force_login) {
  if (force_login == "0") {
    return " /admin ";
  }
  if (force_login == "1") {
    return " /console ";
  }
  if (force_login == "2") {
    return " ";
  }
  return {};
}

std::string ClientCommandLine(std::string_view client_program, std::string_view profile_path,
                              std::string_view force_login) {
  // With force_login "1" the line is "<program>" "<profile>" /console , ending in the switch's own
  // trailing space.
  return Quoted(client_program) + " " + Quoted(profile_path) +
         std::string(ForceLoginSwitch(force_login));
}

ConnectFields ReadConnectFields(const JsonDocument& servers, std::size_t index,
                                std::string_view data_key) {
  const auto field = [&](std::string_view key) {
    // Each field is looked up under the path RecordFieldPath builds from the row index and the
    // member key.
    return servers.GetText(RecordFieldPath(index, key));
  };
  return {field(server_member::kAddress), field(server_member::kPort), field(server_member::kUser),
          DecryptField(field(server_member::kPassword), data_key), field(server_member::kRemark)};
}

}  // namespace tarnwick
