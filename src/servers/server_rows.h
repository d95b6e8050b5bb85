// What the server list shows: one row per server record of the loaded group, in record
// order, with the expiry marking and the counts of the status bar. The list view is
// virtual and asks for the cells of the rows it shows, so a fill reads only the expiry
// date of each record (for the marking and the counts); the other cells are read from
// the server document when the list asks for them. The document is the one the rows were
// built from: whatever changes it fills the list again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "monitor/expiry_rule.h"
#include "monitor/probe_row.h"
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

// What a row holds beyond its record: the expiry marking of the fill and the last probe
// result.
struct ServerRow {
  std::string days;                 // days left at the fill, as DaysUntil gives them
  std::optional<double> days_left;  // the same as a number; nullopt when undated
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

// The text of a cell of row index, on one line,, which shows record index of servers; address and
// port are masked unless plain. Empty for a row the rows do not have.
std::string ServerCellText(const JsonDocument& servers, const ServerRows& rows, std::size_t index,
                           int column, bool plain);

// Every row as a probe target: the address and the port of its record.
std::vector<ProbeTarget> ServerProbeTargets(const JsonDocument& servers, const ServerRows& rows);

// "服务器[总数:12 续费:2 停用:1]"
std::string ServerStatusText(const ExpiryCounts& counts);

}  // namespace tarnwick
