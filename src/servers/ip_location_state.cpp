/*
 * Caches the run's location database. LookupLocation checks that the file exists on every call,
 * but reads and loads it only on the first call that finds it. After that the loaded locator is
 * reused until Reset.
 */
#include "servers/ip_location_state.h"

#include <optional>
#include <system_error>
#include <utility>

#include "store/file_io.h"

namespace tarnwick {

void IpLocationState::Reset() {
  opened_ = false;
  locator_ = IpLocator();
}

std::string IpLocationState::LookupLocation(const std::filesystem::path& program_directory,
                                            std::string_view address) {
  if (address.empty()) {
    return {};
  }
  const std::filesystem::path file = program_directory / PathFromUtf8(kIpDatabaseFileName);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return {};
  }
  if (!opened_) {
    // Set before reading, so a failed read loads an empty text, leaving max_index 0, and later
    // calls return empty without reading again.
    opened_ = true;
    std::optional<std::string> bytes = ReadWholeFile(file);
    locator_.LoadLocator(bytes ? std::move(*bytes) : std::string());
  }
  return locator_.LocateAddress(address);
}

}  // namespace tarnwick
