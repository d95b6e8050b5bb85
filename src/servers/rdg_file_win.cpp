/*
 * Feeds a .rdg file's bytes through the XML reader into an RdgServerReader. It returns the
 * reader's fault, a refusal when no file element was seen, or the servers.
 */
#include "servers/rdg_file_win.h"

#include <optional>

#include "store/xml_reader_win.h"

namespace tarnwick {

std::variant<ImportedServers, std::string> ReadRdgServers(
    std::string_view bytes, const StoredPasswordReader& read_password) {
  RdgServerReader reader(read_password);
  if (const std::optional<std::string> fault = ReadXmlEvents(bytes, reader)) {
    return *fault;
  }
  if (!reader.IsGroupFile()) {
    return std::string("不是 .rdg 分组文件");
  }
  return reader.Servers();
}

}  // namespace tarnwick
