// The sample servers and accounts of the demo directory, written through the program's
// own document, record and cipher code.
#pragma once

#include <cstdint>
#include <string_view>

#include "servers/ip_location_state.h"
#include "store/account_document.h"

namespace tarnwick::demo {

struct DemoContext {
  std::string_view data_key;
  // Today 00:00 as an automation date; expiry dates are counted from it.
  double today = 0;
  // A loopback port that answers while the demo runs; every other server is offline.
  std::uint16_t open_port = 0;
};

// Writes the demo's server groups, each server's location looked up in the database
// that lies in the document's program directory. False when a group could not be saved.
bool WriteDemoServerGroups(AccountDocument& document, IpLocationState& locations,
                           const DemoContext& context);

// Writes the demo's accounts. False when the account file could not be saved.
bool WriteDemoAccounts(AccountDocument& document, const DemoContext& context);

}  // namespace tarnwick::demo
