/*
 * Decodes the file's bytes and splits them into rows at the found separator. Columns are mapped to
 * import fields from a header row when at least two of its names are recognised, or in a fixed
 * order otherwise. Each data row then becomes a server checked by CheckImportedServer, with the
 * number of rows capped.
 */
#include "servers/csv_servers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii_text.h"
#include "servers/import_fields.h"
#include "store/csv_text.h"
#include "store/outside_text.h"

namespace tarnwick {
namespace {

using Columns = std::vector<std::optional<ImportField>>;

// Requiring two recognised names means a row that names only one column is read as data rather
// than taken for a header.
std::optional<Columns> HeaderColumns(const CsvRow& row, const AssignedFields& assigned) {
  Columns columns;
  std::size_t named = 0;
  for (const std::string& field : row) {
    columns.push_back(FieldNamed(field, assigned));
    named += columns.back().has_value() ? 1 : 0;
  }
  return named >= 2 ? std::optional<Columns>(std::move(columns)) : std::nullopt;
}

// The header's names no rule knows, those the user gave a field included.
std::vector<std::string> UnknownNames(const CsvRow& header) {
  std::vector<std::string> names;
  for (const std::string& field : header) {
    const std::string name(TrimBlanks(field));
    // FieldNamed without assigned knows only the built-in names, so a name the user assigned still
    // counts as unknown. Blank names are skipped, and each name is listed once.
    if (!FieldNamed(name) && !name.empty() && std::ranges::find(names, name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

Columns ColumnsWithoutHeader() {
  return {ImportField::kAddress, ImportField::kPort, ImportField::kUser, ImportField::kPassword,
          ImportField::kRemark};
}

ImportedServer ServerOf(const CsvRow& row, const Columns& columns) {
  ImportedServer server;
  // Cells beyond the known columns, and columns beyond a short row, are ignored.
  for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
    if (!columns[i]) {
      continue;
    }
    if (*columns[i] == ImportField::kAddress) {
      SetAddressAndPort(server, row[i]);
    } else if (FieldOf(server, *columns[i]).empty()) {
      FieldOf(server, *columns[i]) = row[i];
    }
  }
  server.problem = CheckImportedServer(server);
  return server;
}

}  // namespace

ImportedServers ReadCsvServers(std::string_view bytes, const AssignedFields& assigned) {
  const std::string text = DecodeOutsideText(bytes);
  // One row more for the header.
  CsvTable table = ReadCsv(text, FindCsvSeparator(text), kMostImportedRows + 1);
  ImportedServers read;
  if (table.rows.empty()) {
    return read;
  }
  const std::optional<Columns> header = HeaderColumns(table.rows.front(), assigned);
  if (header) {
    read.unknown_names = UnknownNames(table.rows.front());
  }
  const Columns columns = header.value_or(ColumnsWithoutHeader());
  const std::size_t first = header ? 1 : 0;
  // With a header, kMostImportedRows + 1 rows leave exactly kMostImportedRows data rows and no cut
  // unless ReadCsv itself stopped early. Without a header, the same row count sets cut.
  read.cut = table.cut || table.rows.size() - first > kMostImportedRows;
  for (std::size_t i = first; i < table.rows.size() && read.servers.size() < kMostImportedRows;
       ++i) {
    read.servers.push_back(ServerOf(table.rows[i], columns));
  }
  return read;
}

}  // namespace tarnwick
