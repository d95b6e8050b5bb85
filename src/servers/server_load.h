// Reading a group's file into the server document and building its rows, apart from
// showing them, so that start-up can read the group on a second thread while the window
// thread runs the steps before the list is shown.
#pragma once

#include <string>
#include <string_view>

#include "base/local_clock.h"
#include "servers/server_rows.h"
#include "store/account_document.h"

namespace tarnwick {

struct LoadedServers {
  std::string group;                           // the group that was read
  RegisterLoad load = RegisterLoad::kMissing;  // what the load found in its file
  ServerRows rows;
};

// Loads the group into the server half of documents (see AccountDocument::LoadServerGroup)
// and builds its rows against clock. Touches nothing of the account half, so it may run
// while another thread loads the accounts into the same documents.
LoadedServers LoadServers(AccountDocument& documents, std::string_view group, const Clock& clock);

}  // namespace tarnwick
