// The rules an import reads a server's fields by, whatever the source: which names a
// field goes by in labels and column headers, what an address and a port look like.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "servers/imported_server.h"

namespace tarnwick {

enum class ImportField {
  kAddress,
  kPort,
  kUser,
  kPassword,
  kRemark,
  kLocation,
  kExpiry,
  kFee,
  kGroup
};

// The fields the user gave to names the import does not know, by the name as the source
// writes it, without blanks around it.
using AssignedFields = std::map<std::string, ImportField, std::less<>>;

// The field a label or a column header names ("IP", "用户名", "Password", ...), compared
// without blanks around it and without case for Latin letters; a unit in brackets after
// the name ("费用(元)", "月费（美元）") is passed over. nullopt for any other text.
std::optional<ImportField> FieldNamed(std::string_view label);
// As above, else the field the user assigned to the name.
std::optional<ImportField> FieldNamed(std::string_view label, const AssignedFields& assigned);

// Whether a text can be the name of a field no rule knows, as a label before a colon:
// 1 to 12 characters without digits, blanks or the characters of addresses, paths and
// mails (. @ / \ :).
bool LooksLikeFieldName(std::string_view text);

// The field's name as the preview's columns show it ("地址", "到期时间", ...).
std::string_view FieldTitle(ImportField field);

// The field of server that field names.
std::string& FieldOf(ImportedServer& server, ImportField field);

// A dotted IPv4 address or a host name of letters, digits, "-" and ".", with a dot in it
// and no blank.
bool LooksLikeAddress(std::string_view text);

// A port: 1 to 65535 in ASCII digits.
bool IsPortText(std::string_view text);

// Sets the address of server from "address" or "address:port", the port only when the
// text names one.
void SetAddressAndPort(ImportedServer& server, std::string_view text);

// The problem of a server read whole: no address, an address that is none, a port that
// is none; empty when it can be imported.
std::string CheckImportedServer(const ImportedServer& server);

// Full-width digits, colons, commas and semicolons and the ideographic space as their
// ASCII forms, as Chinese input methods type them.
std::string FoldImportText(std::string_view utf8);

}  // namespace tarnwick
