// The groups and the two registers start-up shows, read on a second thread while the
// window thread runs the start-up steps before them: the pool start, the settings, the key
// and the layout touch neither document, and the window is not shown yet, so no command
// can. The group selector and the lists are then filled on the window thread, in their
// order.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account_load.h"
#include "base/local_clock.h"
#include "servers/server_load.h"
#include "store/account_document.h"

namespace tarnwick {

struct StartupRegisters {
  // The group selector's entries (see groups.h); nullopt when the directory could not be
  // listed.
  std::optional<std::vector<std::string>> groups;
  // The first group's servers, which the selector selects; none without groups.
  std::optional<LoadedServers> servers;
  LoadedAccounts accounts;
};

// Lists the groups of the directory, loads the first group and the account file into
// documents and builds both lists' rows.
StartupRegisters ReadStartupRegisters(AccountDocument& documents,
                                      const std::filesystem::path& program_directory,
                                      const Clock& clock);

// How start-up reads its registers: ReadStartupRegisters, or a stand-in that tests hold.
using StartupReader =
    std::function<StartupRegisters(AccountDocument&, const std::filesystem::path&, const Clock&)>;

}  // namespace tarnwick
