// Registers at the sizes users reach, for the benchmarks: many servers in one group and
// many accounts, written through the program's own record and cipher code. Every server
// is on a loopback address and a port nothing listens on, so a probe of it is refused at
// once; the expiry dates are spread so that some records are due soon and some expired.
#pragma once

#include <string_view>

#include "store/json_document.h"

namespace tarnwick::demo {

struct ScaleContext {
  std::string_view data_key;
  // Today 00:00 as an automation date; expiry dates are counted from it.
  double today = 0;
};

// Appends count server records to the document. False when a record could not be added.
bool AppendManyServers(JsonDocument& servers, int count, const ScaleContext& context);

// Appends count account records to the document. False when a record could not be added.
bool AppendManyAccounts(JsonDocument& accounts, int count, const ScaleContext& context);

}  // namespace tarnwick::demo
