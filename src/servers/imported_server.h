// One server as an import read it from a paste or a file, before it is stored: the
// texts as they stood there (the password in the clear), or why it could not be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct ImportedServer {
  std::string address;
  std::string port;  // empty when the source named none
  std::string user;
  std::string password;
  std::string remark;
  std::string location;  // empty: looked up from the address when it is stored
  std::string expiry;    // as written in the source; read as a date when it is stored
  std::string fee;
  std::string group;  // the group the source puts it in; empty for none
  // Why the entry could not be read ("没有地址", ...); empty when it was. An entry with a
  // problem is shown but never imported.
  std::string problem;
  // What the user should know of an entry that can be imported ("密码无法解密").
  std::string warning;

  friend bool operator==(const ImportedServer&, const ImportedServer&) = default;
};

// The warning of a server whose password the source holds protected in a way that
// cannot be undone here (another user's, another machine's).
inline constexpr std::string_view kPasswordNotDecipheredWarning = "密码无法解密";

// The most rows one import reads from a paste or a file.
inline constexpr std::size_t kMostImportedRows = 100'000;

struct ImportedServers {
  std::vector<ImportedServer> servers;
  bool cut = false;  // the source held more than kMostImportedRows
  // The lines of a text that are neither a server nor a part of one, as they stand.
  std::vector<std::string> other_lines;
  // The labels and column names the source uses that no rule knows, each once, in the
  // order they first stand: their values are left out unless the user gave the name a
  // field (see AssignedFields), and those names are among them.
  std::vector<std::string> unknown_names;
};

}  // namespace tarnwick
