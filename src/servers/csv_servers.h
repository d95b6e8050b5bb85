// Servers from a CSV file as a spreadsheet or another program writes it.
#pragma once

#include <string_view>

#include "servers/import_fields.h"
#include "servers/imported_server.h"

namespace tarnwick {

// The bytes of the file in any of the forms DecodeOutsideText reads, the separator found
// on the first line. A first row that names two columns or more (our column names or the
// common English ones: Hostname, Port, Username, Password, Description, Expiry, Fee,
// Group, ...) sets the columns; without one the columns are address, port, user,
// password and remark. Rows beyond kMostImportedRows are left out and told by cut. The
// header's names no rule knows are told in unknown_names, and read as the fields assigned
// gives them.
ImportedServers ReadCsvServers(std::string_view bytes, const AssignedFields& assigned = {});

}  // namespace tarnwick
