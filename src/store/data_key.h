// The data key: the random key of the field cipher, made at the first start and kept in
// the settings file (section "配置", key "密钥") as masked hexadecimal followed by a
// check tag taken from the pass phrase.
#pragma once

#include <string>
#include <string_view>

#include "store/settings_file.h"

namespace tarnwick {

// Characters 3 to 11 (nine characters) of Md5Hex of the pass phrase.
std::string KeyTag(std::string_view pass_phrase);

// The settings-file form of key: each key byte XORed with a fixed mask as two
// upper-case hexadecimal digits, then KeyTag(pass_phrase).
std::string EncodeKeyText(std::string_view key, std::string_view pass_phrase);

// The key bytes of a settings-file form (UTF-8 as read from the settings file), or empty
// when its last nine characters are not exactly the tag of pass_phrase. The digits are
// read leniently, as stored keys always have been: an odd count gets a "0" before its
// last digit and no character is rejected. The key ends before its first zero byte.
std::string DecodeKeyText(std::string_view code, std::string_view pass_phrase);

struct DataKeyResult {
  // The data key bytes for this run; empty when the stored form failed its check.
  std::string key;
  // A stored key was there but did not decode: passwords saved earlier will not
  // decipher, and passwords saved now use the unkeyed cipher. The stored form is kept.
  bool stored_key_failed_check = false;
  // A new key was made but could not be written to the settings file: passwords saved
  // in this run will not decipher after the next start.
  bool new_key_not_saved = false;
};

// Decodes the stored data key or, when none is stored, makes a 40-character key of
// digits and lower-case letters and stores its encoded form.
DataKeyResult EstablishDataKey(const SettingsFile& settings, std::string_view pass_phrase);

}  // namespace tarnwick
