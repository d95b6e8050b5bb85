// A small IP-location database for the demo directory: the loopback range split into a
// few named parts, the private ranges and some made-up public ones.
#pragma once

#include <string>

namespace tarnwick::demo {

// The bytes of the demo's "qqwry.dat".
std::string BuildDemoIpDatabase();

}  // namespace tarnwick::demo
