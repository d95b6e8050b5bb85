// The notice of status-bar part 3, written on every tick of the check timer for the open
// page of the main window.
#pragma once

#include <string_view>

#include "monitor/expiry_rule.h"

namespace tarnwick {

// page 0 is the server page, 1 the account page; the notice is empty unless records of
// that page are about to expire.
std::string_view ExpiryNotice(int page, const ExpiryCounts& servers, const ExpiryCounts& accounts);

}  // namespace tarnwick
