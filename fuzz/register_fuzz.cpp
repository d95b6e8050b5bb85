// Arbitrary bytes as the registers beside the program, read from the file to the rows
// of the lists as the program reads them: a group file as found (deciphered), a group
// file whose deciphered text is the bytes, and the account file. Every shape of text
// gives one row per element of its array and counts that add up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "accounts/account_rows.h"
#include "base/fixed_clock.h"
#include "fuzz/fuzz_support.h"
#include "monitor/expiry_cells.h"
#include "servers/server_rows.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/pass_phrase.h"

namespace {

// Deciphers the passwords shown in clear.
constexpr std::string_view kFuzzDataKey = "0123456789abcdefghij0123456789abcdefghij";

constexpr double kToday = 45415.0;  // 2024-05-03
constexpr std::string_view kFoundGroup = "原样";
constexpr std::string_view kTextGroup = "明文";

// Holds for any rows: the total is the row count, and renew and stopped are each at least zero and
// sum to at most the total.
void CheckCounts(const tarnwick::ExpiryCounts& counts, std::size_t rows) {
  TARNWICK_FUZZ_CHECK(counts.total == static_cast<std::int32_t>(rows));
  TARNWICK_FUZZ_CHECK(counts.renew >= 0 && counts.stopped >= 0 &&
                      counts.renew + counts.stopped <= counts.total);
}

void ShowServers(const tarnwick::JsonDocument& servers, const tarnwick::Clock& clock) {
  const tarnwick::ServerRows rows = tarnwick::BuildServerRows(servers, clock);
  TARNWICK_FUZZ_CHECK(rows.rows.size() == servers.Count(""));
  CheckCounts(rows.counts, rows.rows.size());
  // The index runs one past the last row, so each column is also asked for a row that does not
  // exist, with the flag both true and false.
  for (std::size_t i = 0; i <= rows.rows.size(); ++i) {
    for (int column = tarnwick::kServerAddressColumn; column <= tarnwick::kServerFeeColumn;
         ++column) {
      tarnwick::ServerCellText(servers, rows, i, column, true);
      tarnwick::ServerCellText(servers, rows, i, column, false);
    }
  }
  for (const tarnwick::ServerRow& row : rows.rows) {
    tarnwick::ExpiryCellColour(row.state);
  }
  // Each row gives exactly one probe target.
  TARNWICK_FUZZ_CHECK(tarnwick::ServerProbeTargets(servers, rows).size() == rows.rows.size());
  tarnwick::ServerStatusText(rows.counts);
}

void ShowAccounts(const tarnwick::JsonDocument& accounts, const tarnwick::Clock& clock) {
  const tarnwick::AccountRows rows = tarnwick::BuildAccountRows(accounts, clock);
  TARNWICK_FUZZ_CHECK(rows.rows.size() == accounts.Count(""));
  CheckCounts(rows.counts, rows.rows.size());
  // As with the servers, the index goes one past the last row, and each column from name to notes
  // is asked in both forms.
  for (std::size_t i = 0; i <= rows.rows.size(); ++i) {
    for (int column = tarnwick::kAccountNameColumn; column <= tarnwick::kAccountNotesColumn;
         ++column) {
      tarnwick::AccountCellText(accounts, rows, i, column, true, kFuzzDataKey);
      tarnwick::AccountCellText(accounts, rows, i, column, false, kFuzzDataKey);
    }
  }
  tarnwick::AccountStatusText(rows.counts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Scratch files, registers and clock are made once and kept across runs. Every run writes all
  // three files before any load, so each load reads this run's bytes.
  static const tarnwick::fuzz::ScratchFiles files;
  static tarnwick::AccountDocument registers(files.path(),
                                             std::string(tarnwick::kDefaultPassPhrase));
  static const tarnwick::FixedClock clock(kToday);
  const std::string_view bytes = tarnwick::fuzz::AsText(data, size);

  const std::string_view ending = tarnwick::kGroupFileEnding;
  // The found group gets the bytes as they are. The text group gets them enciphered with the
  // default pass phrase the registers were made with, so its load reads back the bytes themselves.
  files.Write(tarnwick::PathFromUtf8(std::string(kFoundGroup) + std::string(ending)), bytes);
  files.Write(tarnwick::PathFromUtf8(std::string(kTextGroup) + std::string(ending)),
              tarnwick::EncryptGroupFile(std::string(bytes), tarnwick::kDefaultPassPhrase));
  files.Write(tarnwick::PathFromUtf8(tarnwick::kAccountFileName), bytes);

  // Both groups load into the same registers in turn, and each is shown from what the last load
  // left.
  for (const std::string_view group : {kFoundGroup, kTextGroup}) {
    registers.LoadServerGroup(group);
    ShowServers(registers.servers(), clock);
  }
  // The account file holds the raw bytes too.
  registers.LoadAccountDocument();
  ShowAccounts(registers.accounts(), clock);
  return 0;
}
