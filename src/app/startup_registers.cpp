#include "app/startup_registers.h"

#include <chrono>
#include <exception>
#include <utility>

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

StartupReading::~StartupReading() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void StartupReading::Start(StartupReader reader, AccountDocument& documents,
                           std::filesystem::path directory, const Clock& clock,
                           std::function<void()> done) {
  std::promise<StartupRegisters> promise;
  registers_ = promise.get_future();
  thread_ =
      std::thread([promise = std::move(promise), reader = std::move(reader), &documents,
                   directory = std::move(directory), &clock, done = std::move(done)]() mutable {
        try {
          promise.set_value(reader(documents, directory, clock));
        } catch (...) {
          promise.set_exception(std::current_exception());
        }
        done();
      });
}

bool StartupReading::Ready() const {
  return registers_.valid() &&
         registers_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

StartupRegisters StartupReading::Take() {
  return registers_.get();
}

}  // namespace tarnwick
