/*
 * Turns the four text values of the master password section into a SealedDataKey and back. Parsing
 * checks the values in a fixed order (salt, iterations, nonce, sealed key) and returns a damaged
 * section naming the first bad one. Reading takes the four keys inside one read batch and hands
 * them to the parser. Formatting and MasterPasswordEntries produce the texts and settings entries
 * that write a sealed key back.
 */
#include "store/master_password_section.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <utility>

#include "store/byte_text.h"

namespace tarnwick {
namespace {

std::optional<unsigned char> HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned char>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<unsigned char>(c - 'A' + 10);
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned char>(c - 'a' + 10);
  }
  return std::nullopt;
}

// The bytes of hexadecimal text; nullopt when a character is not a hexadecimal digit or
// the count is odd.
std::optional<std::vector<unsigned char>> ReadHex(std::string_view text) {
  // An odd count is refused before any digit is read; an empty text gives an empty vector.
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t at = 0; at < text.size(); at += 2) {
    const auto high = HexDigit(text[at]);
    const auto low = HexDigit(text[at + 1]);
    if (!high || !low) {
      return std::nullopt;
    }
    // Each pair of digits gives one byte, high digit first; for example "1aF0" gives 0x1A, 0xF0.
    bytes.push_back(static_cast<unsigned char>(*high * 16 + *low));
  }
  return bytes;
}

template <std::size_t N>
bool ReadFixedHex(std::string_view text, std::array<unsigned char, N>& out) {
  const auto bytes = ReadHex(text);
  // A wrong length fails just as bad digits do: the salt needs exactly 32 digits for its 16 bytes.
  if (!bytes || bytes->size() != N) {
    return false;
  }
  std::copy(bytes->begin(), bytes->end(), out.begin());
  return true;
}

// A decimal count of digits only, within the bounds.
std::optional<std::uint32_t> ReadIterations(std::string_view text) {
  std::uint64_t value = 0;
  // A leading zero and more than nine digits are refused before parsing, so the value cannot
  // overflow 64 bits. For example "01000" fails, "1000" passes, "10000001" parses but is above
  // kMaxIterations, and "1000x" fails the end check.
  if (text.empty() || text.size() > 9 || text.front() == '0') {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < kMinIterations ||
      value > kMaxIterations) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string UpperHex(std::span<const unsigned char> bytes) {
  return ToUpperHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

MasterPasswordSection Damaged(std::string problem) {
  MasterPasswordSection section;
  section.state = MasterPasswordSection::State::kDamaged;
  section.problem = std::move(problem);
  return section;
}

}  // namespace

MasterPasswordSection ParseMasterPasswordSection(const MasterPasswordTexts& texts) {
  // Only all four empty counts as no section. If any one value is present, all four must be valid,
  // so a partly deleted section is damaged rather than absent.
  if (texts.salt.empty() && texts.iterations.empty() && texts.nonce.empty() &&
      texts.sealed_key.empty()) {
    return {};
  }
  MasterPasswordSection section;
  if (!ReadFixedHex(texts.salt, section.sealed.salt)) {
    return Damaged("\"盐值\"应为 32 位十六进制数");
  }
  const auto iterations = ReadIterations(texts.iterations);
  if (!iterations) {
    return Damaged("\"迭代次数\"应为 1000 到 10000000 之间的十进制数");
  }
  section.sealed.iterations = *iterations;
  if (!ReadFixedHex(texts.nonce, section.sealed.nonce)) {
    return Damaged("\"随机数\"应为 24 位十六进制数");
  }
  auto sealed = ReadHex(texts.sealed_key);
  // At least one byte beyond the 16-byte tag and at most 16 + 256 = 272 bytes, which is 34 to 544
  // hexadecimal digits.
  if (!sealed || sealed->size() <= kTagBytes || sealed->size() > kTagBytes + kMaxSealedKeyBytes) {
    return Damaged("\"密钥密文\"应为 34 到 544 位十六进制数");
  }
  section.sealed.sealed = std::move(*sealed);
  section.state = MasterPasswordSection::State::kPresent;
  return section;
}

MasterPasswordTexts FormatMasterPasswordSection(const SealedDataKey& sealed) {
  // to_string writes the count without leading zeros, so stored counts read back through
  // ReadIterations.
  return MasterPasswordTexts{UpperHex(sealed.salt), std::to_string(sealed.iterations),
                             UpperHex(sealed.nonce), UpperHex(sealed.sealed)};
}

MasterPasswordSection ReadMasterPasswordSection(const SettingsFile& settings) {
  // The batch stays in scope across all four reads.
  const SettingsFile::ReadBatch batch = settings.BatchReads();
  const MasterPasswordTexts texts{settings.ReadSetting(kMasterPasswordSection, kSaltKey),
                                  settings.ReadSetting(kMasterPasswordSection, kIterationsKey),
                                  settings.ReadSetting(kMasterPasswordSection, kNonceKey),
                                  settings.ReadSetting(kMasterPasswordSection, kSealedKeyKey)};
  return ParseMasterPasswordSection(texts);
}

std::vector<SettingEntry> MasterPasswordEntries(const MasterPasswordTexts& texts) {
  return {{kMasterPasswordSection, kSaltKey, texts.salt},
          {kMasterPasswordSection, kIterationsKey, texts.iterations},
          {kMasterPasswordSection, kNonceKey, texts.nonce},
          {kMasterPasswordSection, kSealedKeyKey, texts.sealed_key}};
}

}  // namespace tarnwick
