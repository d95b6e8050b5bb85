// UTF-8 <-> UTF-16 at the Win32 call boundary.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace tarnwick
