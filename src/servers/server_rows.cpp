/*
 * Builds the rows of the server list with MarkRowsByExpiry and produces cell text, probe targets
 * and status text on demand. Each cell is read from the JSON server document at the record index
 * of its row. The row itself supplies only the fill's expiry days and the last probe status and
 * latency. Address and port are masked unless the plain display is on.
 */
#include "servers/server_rows.h"

#include <algorithm>

#include "base/text_to_int.h"
#include "monitor/expiry_cells.h"
#include "monitor/expiry_rows.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "ui/cell_text.h"

namespace tarnwick {
namespace {

std::string Field(const JsonDocument& servers, std::size_t index, std::string_view member) {
  // Reads the text of the member of the index-th record of the document.
  return servers.GetText(RecordFieldPath(index, member));
}

std::string StoredCellText(const JsonDocument& servers, const ServerRow& row, std::size_t index,
                           int column, bool plain) {
  // Status and latency come from the row's last probe. The time cell joins the stored expiry date
  // with the days counted at the fill; the other cells come from the document.
  switch (column) {
    case kServerAddressColumn:
      return plain ? Field(servers, index, server_member::kAddress) : std::string(kAddressMask);
    case kServerPortColumn:
      return plain ? Field(servers, index, server_member::kPort) : std::string(kPortMask);
    case kServerUserColumn:
      return Field(servers, index, server_member::kUser);
    case kServerStatusColumn:
      return row.status;
    case kServerLatencyColumn:
      return row.latency;
    case kServerRemarkColumn:
      return Field(servers, index, server_member::kRemark);
    case kServerTimeColumn:
      return ExpiryCellText(Field(servers, index, server_member::kExpiry), row.days);
    case kServerLocationColumn:
      return Field(servers, index, server_member::kLocation);
    case kServerFeeColumn:
      return Field(servers, index, server_member::kFee);
    default:
      // Any other column shows nothing.
      return {};
  }
}

}  // namespace

ServerRows BuildServerRows(const JsonDocument& servers, const Clock& clock) {
  return MarkRowsByExpiry<ServerRows>(servers, server_member::kExpiry, clock);
}

std::string ServerCellText(const JsonDocument& servers, const ServerRows& rows, std::size_t index,
                           int column, bool plain) {
  // Rows past the fill, such as those the control still counts during a refill, give empty text.
  if (index >= rows.rows.size()) {
    return {};
  }
  // Stored text may span several lines, and OnOneLine brings it onto the single line of a list
  // cell.
  return OnOneLine(StoredCellText(servers, rows.rows[index], index, column, plain));
}

std::vector<ProbeTarget> ServerProbeTargets(const JsonDocument& servers, const ServerRows& rows) {
  std::vector<std::string> addresses = servers.ElementMemberTexts("", server_member::kAddress);
  const std::vector<std::string> ports = servers.ElementMemberTexts("", server_member::kPort);
  // Targets stop at the shorter of the rows and the addresses: 10 rows with 8 addresses give 8
  // targets.
  const std::size_t count = std::min(rows.rows.size(), addresses.size());
  std::vector<ProbeTarget> targets;
  targets.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    targets.push_back(
        ProbeTarget{static_cast<int>(i), std::move(addresses[i]), TextToInt(ports[i])});
  }
  return targets;
}

std::string ServerStatusText(const ExpiryCounts& counts) {
  // The counts are shown under the label "服务器".
  return CountsText("服务器", counts);
}

}  // namespace tarnwick
