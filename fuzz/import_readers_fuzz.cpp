// Arbitrary bytes as a paste or a file brought in by an import:
// - pasted text, a CSV file and a connection profile give servers that are either told
//   unreadable or hold an address and, when one is named, a port the program can store;
// - CSV rows written back as CSV read back as the same rows;
// - a CSV file of accounts gives accounts that hold an 账号 or are told unreadable;
// - the same bytes as the element events of an XML document (a small code: start an
//   element of a name and attributes from the group file's vocabulary, text of the
//   bytes that follow or of a known value, end the element) give .rdg servers of the
//   same kind, at most kMostImportedRows of them, with a group path whose usable name is
//   one a new group may take, and no password where it is warned of;
// - any text made a usable group name is empty or one a new group may take.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account_transfer.h"
#include "fuzz/fuzz_support.h"
#include "servers/csv_servers.h"
#include "servers/groups.h"
#include "servers/import_fields.h"
#include "servers/import_groups.h"
#include "servers/pasted_servers.h"
#include "servers/rdg_servers.h"
#include "servers/rdp_servers.h"
#include "store/csv_text.h"
#include "store/outside_text.h"

namespace {

void CheckServers(const std::vector<tarnwick::ImportedServer>& servers) {
  for (const tarnwick::ImportedServer& server : servers) {
    if (server.problem.empty()) {
      TARNWICK_FUZZ_CHECK(tarnwick::LooksLikeAddress(server.address));
      TARNWICK_FUZZ_CHECK(server.port.empty() || tarnwick::IsPortText(server.port));
    }
  }
}

void CheckCsvRoundTrip(std::string_view bytes) {
  const std::string text = tarnwick::DecodeOutsideText(bytes);
  const char separator = tarnwick::FindCsvSeparator(text);
  const tarnwick::CsvTable table = tarnwick::ReadCsv(text, separator, 1000);
  std::string written;
  for (const tarnwick::CsvRow& row : table.rows) {
    tarnwick::AppendCsvRow(written, row, separator);
  }
  TARNWICK_FUZZ_CHECK(tarnwick::ReadCsv(written, separator, 1000).rows == table.rows);
}

constexpr auto kElementNames = std::to_array<std::string_view>(
    {"RDCMan", "file", "group", "server", "properties", "name", "displayName", "logonCredentials",
     "userName", "password", "domain", "profileName", "connectionSettings", "port",
     "credentialsProfiles", "credentialsProfile", "connected", "smartGroup"});
constexpr auto kAttributeNames =
    std::to_array<std::string_view>({"inherit", "storeAsClearText", "scope", "programVersion"});
constexpr auto kValues = std::to_array<std::string_view>(
    {"None", "FromParent", "True", "False", "File", "1.1.1.1", "web.example.com:3390", "AQID",
     "3389", "a/b", "CON", "默认", "..", ""});

// Reads the input as element events into sink.
class EventCode {
 public:
  explicit EventCode(std::string_view input) : input_(input) {}

  void Play(tarnwick::XmlEventSink& sink) {
    while (position_ < input_.size()) {
      const std::uint8_t op = Next();
      switch (op % 4) {
        case 0: {
          const std::string_view name = Pick(kElementNames);
          std::vector<tarnwick::XmlAttribute> attributes(Next() % 3);
          for (tarnwick::XmlAttribute& attribute : attributes) {
            attribute.name = std::string(Pick(kAttributeNames));
            attribute.value = std::string(Pick(kValues));
          }
          sink.StartElement(name, attributes);
          break;
        }
        case 1: {
          const std::size_t length = std::min<std::size_t>(Next() % 32, input_.size() - position_);
          sink.Text(input_.substr(position_, length));
          position_ += length;
          break;
        }
        case 2:
          sink.EndElement();
          break;
        default:
          sink.Text(Pick(kValues));
          break;
      }
    }
  }

 private:
  std::uint8_t Next() {
    return position_ < input_.size() ? static_cast<std::uint8_t>(input_[position_++]) : 0;
  }
  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& table) {
    return table[Next() % N];
  }

  std::string_view input_;
  std::size_t position_ = 0;
};

const std::filesystem::path kNoDirectory = "/nonexistent-tarnwick-fuzz";

void CheckUsableName(std::string_view text) {
  const std::string name = tarnwick::UsableGroupName(text);
  TARNWICK_FUZZ_CHECK(name.empty() ||
                      tarnwick::CheckNewGroupName(kNoDirectory, name) ==
                          tarnwick::NewGroupCheck::kUsable ||
                      name == "默认");
}

void CheckRdgServers(std::string_view input) {
  tarnwick::RdgServerReader reader([](std::string_view bytes) {
    return bytes.size() % 2 == 0 ? std::optional<std::string>("pw") : std::nullopt;
  });
  EventCode(input).Play(reader);
  const tarnwick::ImportedServers read = reader.Servers();
  TARNWICK_FUZZ_CHECK(read.servers.size() <= tarnwick::kMostImportedRows);
  CheckServers(read.servers);
  for (const tarnwick::ImportedServer& server : read.servers) {
    TARNWICK_FUZZ_CHECK(server.warning.empty() || server.password.empty());
    CheckUsableName(server.group);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tarnwick::fuzz::AsText(data, size);
  CheckServers(tarnwick::ReadPastedServers(tarnwick::DecodeOutsideText(input)).servers);
  const tarnwick::ImportedServers csv = tarnwick::ReadCsvServers(input);
  TARNWICK_FUZZ_CHECK(csv.servers.size() <= tarnwick::kMostImportedRows);
  CheckServers(csv.servers);
  const tarnwick::ImportedServer profile = tarnwick::ReadRdpServer(
      input, "profile", [](std::string_view) { return std::optional<std::string>("pw"); });
  CheckServers({profile});
  CheckCsvRoundTrip(input);
  CheckRdgServers(input);
  CheckUsableName(tarnwick::DecodeOutsideText(input));
  const tarnwick::ImportedAccounts accounts = tarnwick::ReadCsvAccounts(input);
  TARNWICK_FUZZ_CHECK(accounts.accounts.size() <= tarnwick::kMostImportedAccounts);
  for (const tarnwick::ImportedAccount& account : accounts.accounts) {
    TARNWICK_FUZZ_CHECK(account.problem.empty() != account.account.empty());
  }
  return 0;
}
