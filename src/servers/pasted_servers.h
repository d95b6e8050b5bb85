// Servers from text pasted out of a provider's mail, a chat or a spreadsheet.
//
// Two shapes are read:
// - one server per line: fields separated by a tab, "----", "|", ";", "," or runs of
//   blanks; the address or host name (with ":port" or followed by a port column when
//   the line has four fields or more), then the user, the password, and the rest as the
//   remark. A first line that names the columns ("IP  端口  用户名  密码") sets their order;
// - labelled lines ("IP：1.2.3.4", "用户名: Administrator", several on one line too),
//   one server per block: a blank line, or a second address, starts the next one. Lines
//   without a label (greetings, signatures) are passed over.
// Labelled lines win when the text has any. Full-width digits, colons, commas and
// semicolons read as their ASCII forms.
#pragma once

#include <string_view>
#include <vector>

#include "servers/imported_server.h"

namespace tarnwick {

// Every server the text holds, in its order; a line or block that holds something but
// cannot be read as a server comes out with its problem set, never left out.
std::vector<ImportedServer> ReadPastedServers(std::string_view utf8);

}  // namespace tarnwick
