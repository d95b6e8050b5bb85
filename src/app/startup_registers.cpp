#include "app/startup_registers.h"

#include "servers/groups.h"

namespace tarnwick {

StartupRegisters ReadStartupRegisters(AccountDocument& documents,
                                      const std::filesystem::path& program_directory,
                                      const Clock& clock) {
  StartupRegisters registers;
  registers.groups = ListGroupNames(program_directory);
  if (registers.groups && !registers.groups->empty()) {
    registers.servers = LoadServers(documents, registers.groups->front(), clock);
  }
  registers.accounts = LoadAccounts(documents, clock);
  return registers;
}

}  // namespace tarnwick
