#include "servers/server_rows.h"

#include "monitor/expiry_cells.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {

ServerRows BuildServerRows(const JsonDocument& servers, const Clock& clock) {
  ServerRows result;
  const std::size_t count = servers.Count("");
  result.rows.reserve(count);
  const auto field = [&servers](std::size_t i, std::string_view member) {
    return servers.GetText(RecordFieldPath(i, member));
  };
  for (std::size_t i = 0; i < count; ++i) {
    ServerRow row;
    row.address = field(i, server_member::kAddress);
    row.port = field(i, server_member::kPort);
    row.user = field(i, server_member::kUser);
    row.remark = field(i, server_member::kRemark);
    row.location = field(i, server_member::kLocation);
    row.fee = field(i, server_member::kFee);
    ExpiryCell expiry = DescribeExpiry(field(i, server_member::kExpiry), clock);
    row.time = std::move(expiry.text);
    row.state = expiry.state;
    result.counts.Add(row.state);
    result.rows.push_back(std::move(row));
  }
  return result;
}

std::string ServerCellText(const ServerRow& row, int column, bool plain) {
  switch (column) {
    case kServerAddressColumn:
      return plain ? row.address : std::string(kAddressMask);
    case kServerPortColumn:
      return plain ? row.port : std::string(kPortMask);
    case kServerUserColumn:
      return row.user;
    case kServerStatusColumn:
      return row.status;
    case kServerLatencyColumn:
      return row.latency;
    case kServerRemarkColumn:
      return row.remark;
    case kServerTimeColumn:
      return row.time;
    case kServerLocationColumn:
      return row.location;
    case kServerFeeColumn:
      return row.fee;
    default:
      return {};
  }
}

std::string ServerStatusText(const ExpiryCounts& counts) {
  return CountsText("服务器", counts);
}

}  // namespace tarnwick
