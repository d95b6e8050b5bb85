// Arbitrary bytes as a paste or a file brought in by an import:
// - pasted text, a CSV file and a connection profile give servers that are either told
//   unreadable or hold an address and, when one is named, a port the program can store;
// - CSV rows written back as CSV read back as the same rows;
// - a CSV file of accounts gives accounts that hold an 账号 or are told unreadable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/account_transfer.h"
#include "fuzz/fuzz_support.h"
#include "servers/csv_servers.h"
#include "servers/import_fields.h"
#include "servers/pasted_servers.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tarnwick::fuzz::AsText(data, size);
  CheckServers(tarnwick::ReadPastedServers(tarnwick::DecodeOutsideText(input)));
  const tarnwick::ImportedServers csv = tarnwick::ReadCsvServers(input);
  TARNWICK_FUZZ_CHECK(csv.servers.size() <= tarnwick::kMostImportedRows);
  CheckServers(csv.servers);
  const tarnwick::ImportedServer profile = tarnwick::ReadRdpServer(
      input, "profile", [](std::string_view) { return std::optional<std::string>("pw"); });
  CheckServers({profile});
  CheckCsvRoundTrip(input);
  const tarnwick::ImportedAccounts accounts = tarnwick::ReadCsvAccounts(input);
  TARNWICK_FUZZ_CHECK(accounts.accounts.size() <= tarnwick::kMostImportedAccounts);
  for (const tarnwick::ImportedAccount& account : accounts.accounts) {
    TARNWICK_FUZZ_CHECK(account.problem.empty() != account.account.empty());
  }
  return 0;
}
