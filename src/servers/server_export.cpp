/*
 * Builds the CSV text of an export. Header chooses the column names from the options and Row reads
 * one server's fields from its group document in the same column order. ExportServersCsv writes
 * the prefix, then the header, then every server of every group. Header and Row apply the same two
 * option tests, so each row has exactly as many fields as the header.
 */
#include "servers/server_export.h"

#include <array>
#include <vector>

#include "store/csv_text.h"
#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// The members of a server in the order of the columns; the password is the fourth.
constexpr std::array<std::string_view, 8> kMembers = {
    server_member::kAddress,  server_member::kPort,   server_member::kUser,
    server_member::kPassword, server_member::kRemark, server_member::kLocation,
    server_member::kExpiry,   server_member::kFee};
constexpr std::string_view kGroupColumn = "分组";

// The group column goes first, then kMembers in order, with the password dropped unless it is
// included. For example, with group_column true and include_passwords false, the header has 1 + 8
// - 1 = 8 columns.
std::vector<std::string> Header(const ServerExportOptions& options) {
  std::vector<std::string> header;
  if (options.group_column) {
    header.emplace_back(kGroupColumn);
  }
  for (const std::string_view member : kMembers) {
    if (member != server_member::kPassword || options.include_passwords) {
      header.emplace_back(member);
    }
  }
  return header;
}

// Every member is read, but the stored password text is neither kept nor deciphered unless
// passwords are included, so the field order always matches Header.
std::vector<std::string> Row(const GroupToExport& group, std::size_t index,
                             const ServerExportOptions& options) {
  std::vector<std::string> row;
  if (options.group_column) {
    row.emplace_back(group.name);
  }
  for (const std::string_view member : kMembers) {
    const std::string text = group.servers.GetText(RecordFieldPath(index, member));
    if (member != server_member::kPassword) {
      row.push_back(text);
    } else if (options.include_passwords) {
      row.push_back(DecryptField(text, options.data_key));
    }
  }
  return row;
}

}  // namespace

std::string ExportServersCsv(std::span<const GroupToExport> groups,
                             const ServerExportOptions& options) {
  std::string csv = "\xEF\xBB\xBF";
  AppendCsvRow(csv, Header(options));
  // Groups follow the order given and servers follow their stored order, with no break between
  // groups; only the group column tells them apart.
  for (const GroupToExport& group : groups) {
    const std::size_t count = RecordCount(group.servers);
    for (std::size_t i = 0; i < count; ++i) {
      AppendCsvRow(csv, Row(group, i, options));
    }
  }
  return csv;
}

}  // namespace tarnwick
