#include "servers/server_rows.h"

#include "monitor/text_to_int.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGrey = 0x808080;

}  // namespace

ExpiryCell DescribeExpiry(std::string_view stored, const Clock& clock) {
  const std::string days = DaysUntil(stored, clock);
  return ExpiryCell{std::string(stored) + "[" + days + "天]",
                    ClassifyRemainingDays(TextToInt(days))};
}

std::string CountsText(std::string_view title, const ExpiryCounts& counts) {
  return std::string(title) + "[总数:" + std::to_string(counts.total) +
         " 续费:" + std::to_string(counts.renew) + " 停用:" + std::to_string(counts.stopped) + "]";
}

ServerRows BuildServerRows(const JsonDocument& servers, const Clock& clock) {
  ServerRows result;
  const std::size_t count = servers.Count("");
  result.rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    ServerRow row;
    row.address = servers.GetText(RecordFieldPath(i, "服务器地址"));
    row.port = servers.GetText(RecordFieldPath(i, "端口"));
    row.user = servers.GetText(RecordFieldPath(i, "用户名"));
    row.remark = servers.GetText(RecordFieldPath(i, "备注"));
    row.location = servers.GetText(RecordFieldPath(i, "归属"));
    row.fee = servers.GetText(RecordFieldPath(i, "费用"));
    ExpiryCell expiry = DescribeExpiry(servers.GetText(RecordFieldPath(i, "到期时间")), clock);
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

std::optional<CellColour> ExpiryCellColour(ExpiryState state) {
  switch (state) {
    case ExpiryState::Soon:
      return CellColour{kBlack, kRed};
    case ExpiryState::Expired:
      return CellColour{kBlack, kGrey};
    case ExpiryState::Normal:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tarnwick
