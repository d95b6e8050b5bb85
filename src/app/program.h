// The program-wide objects of a run: created before the main window, filled by its
// start-up sequence, released after it is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "accounts/account_rows.h"
#include "monitor/critical_section_lock.h"
#include "monitor/local_clock.h"
#include "monitor/probe_pacing.h"
#include "monitor/worker_pool.h"
#include "servers/ip_location_state.h"
#include "servers/server_rows.h"
#include "store/account_document.h"
#include "store/connection_options.h"
#include "store/settings_file.h"

namespace tarnwick {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct Program {
  // All files of the run are named relative to directory; clock gives "now".
  explicit Program(std::filesystem::path program_directory, const Clock& now = LocalClock());

  // Reads the connection options and the probe mode from the settings file.
  void LoadConnectionOptions();

  std::filesystem::path directory;
  SettingsFile settings;
  const Clock* clock;
  ScreenSize screen;
  // The pass phrase of the group files and of the data key's check, read at start.
  std::string pass_phrase;
  std::string data_key;
  ConnectionSettings connection;
  // The probe mode as the probes read it on the workers.
  std::atomic<int> probe_mode{0};
  AccountDocument documents;
  IpLocationState ip_location;
  ServerRows server_rows;
  AccountRows account_rows;
  // Counts the fills of the server list: a probe result carries the fill it was started
  // from and is dropped when the list has been filled again since.
  std::uint64_t server_fill = 0;
  CriticalSectionLock probe_lock;
  ProbePacing probe_pacing;
  WorkerPool pool;
};

}  // namespace tarnwick
