// Opening remote-desktop sessions: the profile of the server is written beside the
// program, the system's client is started on it, and the profile is deleted once the
// client has had time to read it. Only the start runs on the caller's thread; the wait for
// the client runs on a thread of its own, so the window goes on answering meanwhile.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <list>
#include <optional>
#include <string_view>

#include "base/kernel_handle_win.h"
#include "base/thread_start.h"
#include "connect/profile_file_win.h"
#include "connect/rdp_profile.h"
#include "store/connection_options.h"
#include "store/json_document.h"

namespace tarnwick {

struct ConnectRequest {
  const JsonDocument& servers;
  std::size_t index;  // the server's row
  std::string_view data_key;
  const ConnectionOptions& options;
  ScreenResolution screen;
  const std::filesystem::path& program_directory;
};

class ClientLaunches {
 public:
  ClientLaunches() = default;
  ClientLaunches(const ClientLaunches&) = delete;
  ClientLaunches& operator=(const ClientLaunches&) = delete;
  // Waits for the clients still reading their profiles, each for at most 1.5 s (the waits
  // run side by side), and deletes those profiles.
  ~ClientLaunches() = default;

  // Writes the profile and starts mstsc.exe of the system directory on it with the
  // force-login switch. Then, on a thread of its own, waits at most 1000 ms for the client
  // to be ready for input, pauses 500 ms and deletes the profile. The message for the
  // user when the profile could not be written or the client could not be started (the
  // profile is then deleted at once); nullopt when the client was started.
  std::optional<std::string_view> Connect(const ConnectRequest& request);

 private:
  // One started client and its profile, until the profile is deleted.
  struct Launch {
    Launch(KernelHandle started, MadeProfileFile made)
        : process(std::move(started)), profile(std::move(made)) {}
    KernelHandle process;
    std::optional<MadeProfileFile> profile;
    std::atomic<bool> done = false;
    JoinableThread wait;  // last, so that it is joined before the rest goes away
  };

  // Forgets the launches whose profile is deleted.
  void ForgetDone();

  std::list<Launch> launches_;
};

}  // namespace tarnwick
