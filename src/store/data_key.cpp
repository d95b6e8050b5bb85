/*
 * Keeps the data key in the settings file. EncodeKeyText XORs each byte with a fixed mask and
 * appends the pass phrase's tag. DecodeKeyText checks that tag, reads the hex digits back through
 * DigitValue and unmasks. EstablishDataKey either decodes the stored form or makes, encodes and
 * stores a new random key.
 */
#include "store/data_key.h"

#include <cstddef>
#include <utility>

#include "store/byte_text.h"
#include "store/md5.h"
#include "store/random_text.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr unsigned char kKeyMask = 0x5C;
constexpr std::size_t kTagLength = 9;
constexpr int kKeyLength = 40;
constexpr std::string_view kSection = "配置";
constexpr std::string_view kKeyName = "密钥";

std::string Masked(std::string bytes) {
  for (char& c : bytes) {
    c = static_cast<char>(static_cast<unsigned char>(c) ^ kKeyMask);
  }
  return bytes;
}

// Letters count from 10 whatever their place in the alphabet; every other character
// counts as its distance from "0".
int DigitValue(char c) {
  // 'a' gives 97 - 87 = 10 and 'A' gives 65 - 55 = 10, but 'g' gives 16 and ':' gives 10. So a
  // pair can exceed 255 before the char cast keeps its low 8 bits.
  const int code = static_cast<unsigned char>(c);
  if (code > 96) {
    return code - 87;
  }
  if (code > 64) {
    return code - 55;
  }
  return code - 48;
}

}  // namespace

std::string KeyTag(std::string_view pass_phrase) {
  return Md5Hex(pass_phrase).substr(2, kTagLength);
}

std::string EncodeKeyText(std::string_view key, std::string_view pass_phrase) {
  return ToUpperHex(Masked(std::string(key))) + KeyTag(pass_phrase);
}

std::string DecodeKeyText(std::string_view code, std::string_view pass_phrase) {
  const std::string bytes = Utf8ToAnsi(code);
  if (bytes.size() < kTagLength ||
      bytes.compare(bytes.size() - kTagLength, kTagLength, KeyTag(pass_phrase)) != 0) {
    return {};
  }
  std::string hex = bytes.substr(0, bytes.size() - kTagLength);
  if (hex.size() % 2 != 0) {
    // "ABC" becomes "AB0C", so an odd last digit is read as the low digit of a byte of its own.
    hex.insert(hex.size() - 1, 1, '0');
  }
  std::string key;
  key.reserve(hex.size() / 2);
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    key.push_back(static_cast<char>(16 * DigitValue(hex[at]) + DigitValue(hex[at + 1])));
  }
  return TextBeforeZero(Masked(std::move(key)));
}

DataKeyResult EstablishDataKey(const SettingsFile& settings, std::string_view pass_phrase) {
  DataKeyResult result;
  const std::string stored = settings.ReadSetting(kSection, kKeyName);
  if (!stored.empty()) {
    result.key = DecodeKeyText(stored, pass_phrase);
    // A failed check leaves the stored form untouched, and no new key replaces it.
    result.stored_key_failed_check = result.key.empty();
    return result;
  }
  result.key = RandomText(kKeyLength, kRandomDigits | kRandomLowerCase);
  result.new_key_not_saved =
      !settings.WriteSetting(kSection, kKeyName, EncodeKeyText(result.key, pass_phrase));
  return result;
}

}  // namespace tarnwick
