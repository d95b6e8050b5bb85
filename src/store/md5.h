// MD5 message digest (RFC 1321), used to derive the group-file key and the data-key tag.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarnwick {

using Md5Digest = std::array<unsigned char, 16>;

Md5Digest Md5(std::string_view bytes);

// The digest of bytes as 32 upper-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace tarnwick
