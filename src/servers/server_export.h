// Servers written out as CSV for a spreadsheet or another program: UTF-8 with a byte-order
// mark (so that a spreadsheet reads the Chinese right), our column names, CRLF, fields
// quoted where they need it. What an import reads back from it is what was exported.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "store/json_document.h"

namespace tarnwick {

struct GroupToExport {
  std::string_view name;
  const JsonDocument& servers;
};

struct ServerExportOptions {
  // A 分组 column first, for an export of several groups.
  bool group_column = false;
  // The passwords deciphered with the data key; without it the column is left out.
  bool include_passwords = false;
  std::string_view data_key;
};

// The CSV of every server of the groups in their order.
std::string ExportServersCsv(std::span<const GroupToExport> groups,
                             const ServerExportOptions& options);

}  // namespace tarnwick
