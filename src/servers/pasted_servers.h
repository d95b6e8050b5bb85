// Servers from text pasted out of a provider's mail, a chat or a spreadsheet.
//
// Each line is read by its own shape, so one text may mix them:
// - a row of one server: fields separated by a tab, "----", "|", ";", "," or runs of
//   blanks, the address or host name first (with ":port", or followed by a port column
//   when the line has four fields or more), then the user, the password, and the rest as
//   the remark;
// - a table: a line that names two columns or more ("IP  端口  用户名  密码") sets the
//   order and the separator of the lines under it, up to a blank line or a line of
//   another shape;
// - labelled lines ("IP：1.2.3.4", "用户名: Administrator", several on one line too), one
//   server per block: a blank line, a row, a table or a second address starts the next.
// A line with a tab, "----" or "|" and three fields or more is a row even when its first
// field is no address (it is then shown with its problem). Every other line (greetings,
// signatures, a label nothing knows) is passed over and kept among the other lines, as
// the source writes it.
// Full-width digits, colons, commas and semicolons read as their ASCII forms.
#pragma once

#include <string_view>

#include "servers/import_fields.h"
#include "servers/imported_server.h"

namespace tarnwick {

// Every server the text holds, in its order (a line or block that holds something but
// cannot be read as a server comes with its problem set), the other lines, and the
// labels and column names no rule knows. assigned: the fields the user gave such names;
// they stay among the names told.
ImportedServers ReadPastedServers(std::string_view utf8, const AssignedFields& assigned = {});

}  // namespace tarnwick
