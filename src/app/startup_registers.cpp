#include "app/startup_registers.h"

#include <string>
#include <vector>

#include "servers/groups.h"

namespace tarnwick {

StartupRegisters ReadStartupRegisters(AccountDocument& documents,
                                      const std::filesystem::path& program_directory,
                                      const Clock& clock) {
  StartupRegisters registers;
  const std::vector<std::string> groups = ListGroupNames(program_directory);
  if (!groups.empty()) {
    registers.servers = LoadServers(documents, groups.front(), clock);
  }
  registers.accounts = LoadAccounts(documents, clock);
  return registers;
}

}  // namespace tarnwick
