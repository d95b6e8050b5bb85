/*
 * Sets up the run's objects from the program directory and puts the connection options in force.
 */
#include "app/program.h"

#include <utility>

#include "base/secure_wipe.h"
#include "store/pass_phrase.h"

namespace tarnwick {

Program::Program(std::filesystem::path program_directory, const Clock& now)
    : directory(std::move(program_directory)),
      settings(directory / "config.ini"),
      clock(&now),
      pass_phrase(ReadPassPhrase(settings)),
      documents(directory, pass_phrase, write_steps) {}

Program::~Program() {
  SecureWipe(data_key);
}

void Program::LoadConnectionOptions() {
  UseConnectionOptions(tarnwick::LoadConnectionOptions(settings));
}

void Program::UseConnectionOptions(const ConnectionSettings& options) {
  connection = options;
  // The probes on the workers read the mode from this atomic.
  probe_mode = connection.probe_mode;
}

}  // namespace tarnwick
