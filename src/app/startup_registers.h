// The two registers start-up shows, read on a second thread while the window thread runs
// the start-up steps before the lists: the pool start, the settings, the key, the layout
// and the group selector touch neither document, and the window is not shown yet, so no
// command can. The lists are then shown on the window thread, in their order.
#pragma once

#include <filesystem>
#include <optional>

#include "accounts/account_load.h"
#include "base/local_clock.h"
#include "servers/server_load.h"
#include "store/account_document.h"

namespace tarnwick {

struct StartupRegisters {
  // The group the selector will select first (see groups.h); none when the directory
  // has no group. The window thread checks the selector against its name.
  std::optional<LoadedServers> servers;
  LoadedAccounts accounts;
};

// Loads the first group of the directory and the account file into documents and builds
// both lists' rows.
StartupRegisters ReadStartupRegisters(AccountDocument& documents,
                                      const std::filesystem::path& program_directory,
                                      const Clock& clock);

}  // namespace tarnwick
