// The stand-in remote-desktop client (mstsc_stand_in.exe, built beside the tests) put into
// the system directory as mstsc.exe for the time of a test. Test programs running side by
// side take turns: the system directory is shared by all of them.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::test {

class ClientStandIn {
 public:
  // Installs the client; what it records goes to record_directory.
  explicit ClientStandIn(const std::filesystem::path& record_directory);
  ClientStandIn(const ClientStandIn&) = delete;
  ClientStandIn& operator=(const ClientStandIn&) = delete;
  ~ClientStandIn();

  bool installed() const { return installed_; }
  // Takes the client away again, as on a system without one, once no client started from
  // it still runs.
  void Uninstall();

  // From now on, a started client becomes ready for input only after Release().
  void HoldBeforeReady();
  void Release();

  // The command line of the last start, once it is recorded (waits up to 10 s).
  std::optional<std::wstring> CommandLine() const;
  // The command lines of every start so far, once at least count are recorded (waits up
  // to 10 s), in no particular order.
  std::vector<std::wstring> CommandLines(std::size_t count) const;
  // The bytes of the profile the client was started on.
  std::optional<std::string> Profile() const;

 private:
  std::filesystem::path record_directory_;
  std::filesystem::path client_;
  HANDLE turn_ = nullptr;
  HANDLE hold_ = nullptr;
  bool installed_ = false;
};

}  // namespace tarnwick::test
