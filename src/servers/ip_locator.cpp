/*
 * Finds an IPv4 address's location in a loaded database image. LoadLocator reads the header's
 * first and last index offsets and derives the record count. LocateAddress turns the text into a
 * number, FindIndexRecord binary-searches the index, and ReadLocation follows redirection bytes to
 * the country and area texts. Every read goes through BoundedReader, whose failed state turns
 * offsets outside the file into the unknown location.
 */
#include "servers/ip_locator.h"

#include <utility>

#include "base/bounded_reader.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

// An index record is a 4-byte range start followed by a 3-byte offset of the location record.
constexpr std::uint64_t kIndexRecordSize = 7;

// One dot-separated part of an address: 1 to 3 decimal digits, at most 255, with blanks
// around them as a typed address may have.
std::optional<std::int64_t> AddressPart(std::string_view part) {
  // Blanks and tabs are trimmed first: " 12 " reads as 12, while "1234" fails on its length.
  const std::size_t first = part.find_first_not_of(" \t");
  part = first == std::string_view::npos
             ? std::string_view()
             : part.substr(first, part.find_last_not_of(" \t") - first + 1);
  if (part.empty() || part.size() > 3) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : part) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value > 255) {
    return std::nullopt;
  }
  return value;
}

// The area field at a: nullopt when it is empty (its first byte is 0); the text it
// holds or points at otherwise.
std::optional<std::string_view> ReadLocatorArea(BoundedReader& reader, std::uint64_t a) {
  // A mode of 1 or 2 means a 3-byte offset of the text follows; any other nonzero byte is the
  // text's own first byte.
  const std::uint8_t mode = reader.Byte(a);
  if (mode == 0) {
    return std::nullopt;
  }
  if (mode == 1 || mode == 2) {
    return reader.Text(reader.U24(a + 1));
  }
  return reader.Text(a);
}

std::string CountryText(std::string_view country) {
  return country == kLocatorMarkText ? std::string(kUnknownLocation) : AnsiToUtf8(country);
}

std::string AreaText(std::optional<std::string_view> area) {
  if (!area) {
    return std::string(kUnknownLocation);
  }
  return *area == kLocatorMarkText ? std::string() : AnsiToUtf8(*area);
}

}  // namespace

std::int64_t AddressToNumber(std::string_view address) {
  std::int64_t number = 0;
  for (int part = 0; part < 4; ++part) {
    const bool last_part = part == 3;
    const std::size_t dot = address.find('.');
    // The first three parts must end at a dot and the last must not, so "1.2.3" and "1.2.3.4.5"
    // both give 0.
    if (last_part != (dot == std::string_view::npos)) {
      return 0;
    }
    const std::optional<std::int64_t> value = AddressPart(address.substr(0, dot));
    if (!value) {
      return 0;
    }
    number = number * 256 + *value;
    address = last_part ? std::string_view() : address.substr(dot + 1);
  }
  return number;
}

std::int64_t IpLocator::LoadLocator(std::string bytes) {
  data_ = std::move(bytes);
  BoundedReader reader(data_);
  first_ = reader.U32(0);
  last_ = reader.U32(4);
  // Fails when the header can't be read or the last record's 7 bytes run past the file. For
  // example, first 100 and last 800 give max_index 100.
  const bool index_inside = !reader.failed() && last_ + kIndexRecordSize <= data_.size();
  max_index_ = index_inside
                   ? (static_cast<std::int64_t>(last_) - first_) / std::int64_t{kIndexRecordSize}
                   : 0;
  return max_index_;
}

std::string IpLocator::LocateAddress(std::string_view address) const {
  if (max_index_ <= 0) {
    return {};
  }
  const std::int64_t n = AddressToNumber(address);
  if (n == 0) {
    return std::string(kUnknownAddress);
  }
  const std::optional<std::uint64_t> found = FindIndexRecord(static_cast<std::uint32_t>(n));
  if (!found) {
    return std::string(kUnknownLocation);
  }
  BoundedReader reader(data_);
  // The record offset points at the range's end address; ReadLocation skips those 4 bytes.
  return ReadLocation(reader.U24(*found + 4));
}

std::optional<std::uint64_t> IpLocator::FindIndexRecord(std::uint32_t n) const {
  std::int64_t lo = 0;
  std::int64_t hi = max_index_;
  while (lo <= hi) {
    // Rounds up, so mid moves even when lo + 1 == hi and the search always narrows.
    const std::int64_t mid = (lo + hi + 1) / 2;
    const std::uint64_t entry = first_ + kIndexRecordSize * static_cast<std::uint64_t>(mid);
    BoundedReader reader(data_);
    if (n < reader.U32(entry)) {
      hi = mid - 1;
      continue;
    }
    // A range whose end cannot be read holds no address; the search goes on above it.
    const std::uint32_t end = reader.U32(reader.U24(entry + 4));
    if (reader.failed() || n > end) {
      lo = mid + 1;
      continue;
    }
    return entry;
  }
  return std::nullopt;
}

std::string IpLocator::ReadLocation(std::uint32_t record) const {
  BoundedReader reader(data_);
  const std::uint64_t p = std::uint64_t{record} + 4;
  std::string_view country;
  std::optional<std::string_view> area;
  // Mode 1 moves the whole location to q, whose country may itself be redirected by mode 2. Mode 2
  // redirects only the country, with the area following at p+4. Otherwise the country stands
  // inline and the area follows its terminating zero.
  switch (reader.Byte(p)) {
    case 1: {
      const std::uint32_t q = reader.U24(p + 1);
      if (reader.Byte(q) == 2) {
        country = reader.Text(reader.U24(q + 1));
        area = ReadLocatorArea(reader, std::uint64_t{q} + 4);
      } else {
        country = reader.Text(q);
        area = ReadLocatorArea(reader, q + country.size() + 1);
      }
      break;
    }
    case 2:
      country = reader.Text(reader.U24(p + 1));
      area = ReadLocatorArea(reader, p + 4);
      break;
    default:
      country = reader.Text(p);
      area = ReadLocatorArea(reader, p + country.size() + 1);
      break;
  }
  // Any read outside the data during these steps makes the whole location unknown.
  if (reader.failed()) {
    return std::string(kUnknownLocation);
  }
  return CountryText(country) + AreaText(area);
}

}  // namespace tarnwick
