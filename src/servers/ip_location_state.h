// The run's IP-location database: "qqwry.dat" in the program directory, read on the
// first lookup that finds it and kept (or known to be unusable) from then on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "servers/ip_locator.h"

namespace tarnwick {

inline constexpr std::string_view kIpDatabaseFileName = "qqwry.dat";

class IpLocationState {
 public:
  // Back to "not yet opened": the next lookup that finds the file reads it.
  void Reset();

  // The text for a server's location field. The empty text when the address is empty,
  // when the file is missing (checked on every call) or when it is unusable; otherwise
  // the answer of IpLocator::LocateAddress.
  std::string LookupLocation(const std::filesystem::path& program_directory,
                             std::string_view address);

 private:
  bool opened_ = false;
  IpLocator locator_;
};

}  // namespace tarnwick
