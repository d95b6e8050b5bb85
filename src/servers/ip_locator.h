// Reader of the IP-location database "qqwry.dat": a sorted index of address ranges,
// each pointing at a location record that holds a country text and an area text in
// code page 936, possibly redirected to texts shared with other records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The text the database stores in place of an unknown country or area.
inline constexpr std::string_view kLocatorMarkText = " CZ88.NET";
// Location of a range whose country is the mark text or whose area field is empty, and
// of an address the database holds no readable range for.
inline constexpr std::string_view kUnknownLocation = "未知";
// Location of a text that is not an IPv4 address.
inline constexpr std::string_view kUnknownAddress = "未知IP";

// The address a.b.c.d as the number a*256^3 + b*256^2 + c*256 + d, blanks around a part
// ignored. 0 when the text is not four dot-separated decimal numbers of 0 to 255 (host
// names among them).
std::int64_t AddressToNumber(std::string_view address);

class IpLocator {
 public:
  // Takes the whole database file. Returns maxIndex, the number of the last index
  // record counted from 0; 0 or less when the header does not describe an index of at
  // least two records lying inside the file.
  std::int64_t LoadLocator(std::string bytes);

  std::int64_t max_index() const { return max_index_; }

  // The location of the address as UTF-8: country followed directly by area. The
  // empty text when the loaded database is unusable, kUnknownAddress when the text is
  // not an address, kUnknownLocation when no range holds the address or its record
  // cannot be read.
  std::string LocateAddress(std::string_view address) const;

 private:
  // Offset of the index record whose range holds n.
  std::optional<std::uint64_t> FindIndexRecord(std::uint32_t n) const;
  std::string ReadLocation(std::uint32_t record) const;

  std::string data_;
  std::uint32_t first_ = 0;
  std::uint32_t last_ = 0;
  std::int64_t max_index_ = 0;
};

}  // namespace tarnwick
