// What the server list shows: one row per server record of the loaded group, in record
// order, with the expiry marking and the counts of the status bar. The list view is
// virtual and reads its cells from here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "monitor/expiry_rule.h"
#include "store/json_document.h"

namespace tarnwick {

inline constexpr std::string_view kAddressMask = "***.***.***.***";
inline constexpr std::string_view kPortMask = "*****";

enum ServerColumn {
  kServerAddressColumn = 0,
  kServerPortColumn = 1,
  kServerUserColumn = 2,
  kServerStatusColumn = 3,
  kServerLatencyColumn = 4,
  kServerRemarkColumn = 5,
  kServerTimeColumn = 6,
  kServerLocationColumn = 7,
  kServerFeeColumn = 8,
};

// The row icon: none until the first probe result of the row.
enum class ProbeIcon { kNone = -1, kOffline = 0, kOnline = 1 };

struct ServerRow {
  std::string address;
  std::string port;
  std::string user;
  std::string remark;
  std::string time;  // the stored date, then "[" days "天]"
  std::string location;
  std::string fee;
  ExpiryState state = ExpiryState::Normal;
  std::string status;
  std::string latency;
  ProbeIcon icon = ProbeIcon::kNone;
};

struct ServerRows {
  std::vector<ServerRow> rows;
  ExpiryCounts counts;
};

// Builds the rows of every record of the document (none when its root is no array).
ServerRows BuildServerRows(const JsonDocument& servers, const Clock& clock = LocalClock());

// The text of a cell; address and port are masked unless plain.
std::string ServerCellText(const ServerRow& row, int column, bool plain);

// "服务器[总数:12 续费:2 停用:1]"
std::string ServerStatusText(const ExpiryCounts& counts);

}  // namespace tarnwick
