// The program-wide objects of a run: created before the main window, filled by its
// start-up sequence, released after it is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/startup_registers.h"
#include "base/local_clock.h"
#include "monitor/critical_section_lock.h"
#include "monitor/probe_inbox.h"
#include "monitor/probe_pacing.h"
#include "monitor/worker_pool.h"
#include "servers/ip_location_state.h"
#include "store/account_document.h"
#include "store/connection_options.h"
#include "store/known_files.h"
#include "store/recorded_write_steps.h"
#include "store/settings_file.h"

namespace tarnwick {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct Program {
  // All files of the run are named relative to directory; clock gives "now".
  explicit Program(std::filesystem::path program_directory, const Clock& now = LocalClock());
  // Wipes the data key.
  ~Program();

  // Reads the connection options and the probe mode from the settings file.
  void LoadConnectionOptions();
  // Puts options read from the settings file in force.
  void UseConnectionOptions(const ConnectionSettings& options);

  std::filesystem::path directory;
  SettingsFile settings;
  const Clock* clock;
  ScreenSize screen;
  // The pass phrase of the group files and of the data key's check, read at start.
  std::string pass_phrase;
  std::string data_key;
  // False when the data key was made at this start but could not be written to the
  // settings file: no password may be saved with it.
  bool data_key_stored = true;
  // Reads the groups and both registers at start-up, on a thread of its own.
  StartupReader read_startup_registers = ReadStartupRegisters;
  ConnectionSettings connection;
  // The probe mode as the probes read it on the workers.
  std::atomic<int> probe_mode{0};
  // What the register files hold as far as the program knows; its saves go through
  // write_steps, which remember what they wrote.
  KnownFiles known_files;
  RecordedWriteSteps write_steps{SystemFileWriteSteps(), known_files};
  AccountDocument documents;
  IpLocationState ip_location;
  CriticalSectionLock probe_lock;
  ProbePacing probe_pacing;
  ProbeInbox probe_inbox;  // outlives the pool, whose workers leave results in it
  WorkerPool pool;
};

}  // namespace tarnwick
