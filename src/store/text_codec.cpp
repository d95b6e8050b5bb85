#include "store/text_codec.h"

#include <algorithm>
#include <cstdint>

#include "base/utf8.h"
#include "store/text_codec_tables.h"

namespace tarnwick {
namespace {

namespace tables = codec_tables;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEuro = 0x20AC;
constexpr std::uint8_t kEuroByte = 0x80;

// Four-byte codes b1 b2 b3 b4 (b1, b3 in 0x81-0xFE; b2, b4 in 0x30-0x39) numbered from
// 0x81308130 on. The BMP uses the first indexes; the supplementary planes follow
// linearly from 0x90308130.
constexpr std::uint32_t kSupplementaryFirstIndex = (0x90 - 0x81) * 12600;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes consumed, at least 1
};

std::uint8_t ByteAt(std::string_view text, std::size_t index) {
  return static_cast<std::uint8_t>(text[index]);
}

// The end of the run of ASCII bytes that starts at index: both encodings keep those
// bytes as they are, so a run is copied whole.
std::size_t AsciiRunEnd(std::string_view text, std::size_t index) {
  while (index < text.size() && ByteAt(text, index) < 0x80) {
    ++index;
  }
  return index;
}

bool IsLead(std::uint8_t byte) {
  return byte >= tables::kFirstLead && byte <= tables::kLastLead;
}
bool IsDigit(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x39;
}
bool IsTrail(std::uint8_t byte) {
  return byte >= tables::kFirstTrail && byte <= tables::kLastTrail && byte != tables::kSkippedTrail;
}

char32_t DoubleByteToUnicode(std::uint8_t lead, std::uint8_t trail) {
  const std::size_t column = trail - tables::kFirstTrail - (trail > tables::kSkippedTrail ? 1 : 0);
  return tables::kDoubleByteToUnicode[(lead - tables::kFirstLead) * tables::kTrailCount + column];
}

// Code point of a four-byte index, or U+FFFD for an index no character has.
char32_t FourByteIndexToUnicode(std::uint32_t index) {
  if (index < tables::kFourByteBmpCount) {
    const auto range = std::upper_bound(
        tables::kFourByteRanges.begin(), tables::kFourByteRanges.end(), index,
        [](std::uint32_t value, const tables::FourByteRange& r) { return value < r.first_index; });
    const auto& run = *(range - 1);
    return run.first_code_point + (index - run.first_index);
  }
  if (index >= kSupplementaryFirstIndex &&
      index - kSupplementaryFirstIndex <= kLastCodePoint - kFirstSupplementary) {
    return kFirstSupplementary + (index - kSupplementaryFirstIndex);
  }
  return kReplacement;
}

// Decodes the sequence at the start of `rest`, whose first byte is 0x80 or above. A
// malformed sequence consumes only its first byte, so a following ASCII byte stays.
Decoded DecodeMultiByte(std::string_view rest) {
  const std::uint8_t lead = ByteAt(rest, 0);
  if (lead == kEuroByte) {
    return {kEuro, 1};
  }
  if (!IsLead(lead) || rest.size() < 2) {
    return {kReplacement, 1};
  }
  const std::uint8_t second = ByteAt(rest, 1);
  if (IsTrail(second)) {
    return {DoubleByteToUnicode(lead, second), 2};
  }
  if (!IsDigit(second) || rest.size() < 4 || !IsLead(ByteAt(rest, 2)) ||
      !IsDigit(ByteAt(rest, 3))) {
    return {kReplacement, 1};
  }
  const std::uint32_t index = (lead - 0x81u) * 12600u + (second - 0x30u) * 1260u +
                              (ByteAt(rest, 2) - 0x81u) * 10u + (ByteAt(rest, 3) - 0x30u);
  return {FourByteIndexToUnicode(index), 4};
}

void AppendFourByteCode(std::string& out, std::uint32_t index) {
  out.push_back(static_cast<char>(0x81 + index / 12600));
  out.push_back(static_cast<char>(0x30 + index / 1260 % 10));
  out.push_back(static_cast<char>(0x81 + index / 10 % 126));
  out.push_back(static_cast<char>(0x30 + index % 10));
}

// Four-byte index of a BMP code point that has no double-byte code.
std::uint32_t BmpFourByteIndex(char32_t code_point) {
  const auto range = std::upper_bound(
      tables::kFourByteRanges.begin(), tables::kFourByteRanges.end(), code_point,
      [](char32_t value, const tables::FourByteRange& r) { return value < r.first_code_point; });
  const auto& run = *(range - 1);
  return run.first_index + (code_point - run.first_code_point);
}

// Appends the bytes of a Unicode scalar value of U+0080 or above.
void AppendAnsi(std::string& out, char32_t code_point) {
  if (code_point == kEuro) {
    out.push_back(static_cast<char>(kEuroByte));
    return;
  }
  if (code_point >= kFirstSupplementary) {
    AppendFourByteCode(out, kSupplementaryFirstIndex + (code_point - kFirstSupplementary));
    return;
  }
  const std::uint16_t code =
      tables::kUnicodeToDoubleByte[tables::kUnicodePageIndex[code_point >> 8]][code_point & 0xFF];
  if (code != 0) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    out.append(bytes, 2);
    return;
  }
  AppendFourByteCode(out, BmpFourByteIndex(code_point));
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  AppendAnsiToUtf8(out, ansi);
  return out;
}

void AppendAnsiToUtf8(std::string& out, std::string_view ansi) {
  out.reserve(out.size() + ansi.size() + ansi.size() / 2);
  std::size_t i = 0;
  while (i < ansi.size()) {
    const std::size_t ascii_end = AsciiRunEnd(ansi, i);
    out.append(ansi.substr(i, ascii_end - i));
    i = ascii_end;
    if (i < ansi.size()) {
      const Decoded decoded = DecodeMultiByte(ansi.substr(i));
      AppendUtf8(out, decoded.code_point);
      i += decoded.length;
    }
  }
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  Utf8ToAnsi(utf8, out);
  return out;
}

void Utf8ToAnsi(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t ascii_end = AsciiRunEnd(utf8, i);
    out.append(utf8.substr(i, ascii_end - i));
    i = ascii_end;
    if (i < utf8.size()) {
      const DecodedCharacter decoded = DecodeUtf8(utf8.substr(i));
      AppendAnsi(out, decoded.code_point);
      i += decoded.length;
    }
  }
}

}  // namespace tarnwick
