// The groups and the two registers start-up shows, read on a second thread while the
// window thread runs the start-up steps before them and then goes on serving its
// messages: the pool start, the settings, the key and the layout touch neither document,
// and until the lists are filled no command does (the window refuses them). The reading
// thread tells its end; the group selector and the lists are then filled on the window
// thread, in their order.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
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

// The reading of start-up's registers on a thread of its own, which is joined before the
// object goes away. The thread calls `done` once the registers can be taken.
class StartupReading {
 public:
  StartupReading() = default;
  StartupReading(const StartupReading&) = delete;
  StartupReading& operator=(const StartupReading&) = delete;
  ~StartupReading();

  // Starts the reader on its thread; documents and clock must outlive the object.
  void Start(StartupReader reader, AccountDocument& documents, std::filesystem::path directory,
             const Clock& clock, std::function<void()> done);
  // True from the reading's end until its registers are taken.
  bool Ready() const;
  // The registers read, once Ready; what the reader threw is thrown here.
  StartupRegisters Take();

 private:
  std::future<StartupRegisters> registers_;
  std::thread thread_;
};

}  // namespace tarnwick
