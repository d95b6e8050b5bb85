// The section "主密码" of the settings file: with a master password set, the data key is
// kept there sealed (AES-256-GCM under a key derived from the password by
// PBKDF2-HMAC-SHA256), in place of "密钥" of section "配置". Every value is checked when
// it is read, so that a section changed by hand or damaged on disk is told as such and
// never taken for a wrong password.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/settings_file.h"

namespace tarnwick {

inline constexpr std::string_view kMasterPasswordSection = "主密码";
// Keys of the section: the salt and the nonce in hexadecimal, the iteration count in
// decimal, and the sealed data key followed by its tag in hexadecimal.
inline constexpr std::string_view kSaltKey = "盐值";
inline constexpr std::string_view kIterationsKey = "迭代次数";
inline constexpr std::string_view kNonceKey = "随机数";
inline constexpr std::string_view kSealedKeyKey = "密钥密文";

inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kNonceBytes = 12;
inline constexpr std::size_t kTagBytes = 16;
// A data key is at most this long; the program makes keys of 40 bytes.
inline constexpr std::size_t kMaxSealedKeyBytes = 256;
// The iteration counts a section may hold. Fewer than the lower bound is no protection;
// more than the upper bound would keep start-up busy for minutes.
inline constexpr std::uint32_t kMinIterations = 1'000;
inline constexpr std::uint32_t kMaxIterations = 10'000'000;

// The data key sealed under a master password, with what the sealing key is derived with.
struct SealedDataKey {
  std::array<unsigned char, kSaltBytes> salt{};
  std::uint32_t iterations = 0;
  std::array<unsigned char, kNonceBytes> nonce{};
  // The enciphered key followed by its kTagBytes tag.
  std::vector<unsigned char> sealed;

  bool operator==(const SealedDataKey&) const = default;
};

// The four values of the section as the file holds them (empty when a key is missing).
struct MasterPasswordTexts {
  std::string salt;
  std::string iterations;
  std::string nonce;
  std::string sealed_key;
};

struct MasterPasswordSection {
  enum class State {
    kAbsent,   // no master password: the data key is in "配置"
    kPresent,  // sealed holds the data key
    kDamaged,  // problem says what is wrong with the section
  };
  State state = State::kAbsent;
  SealedDataKey sealed;
  std::string problem;
};

// Checks the texts of the section: all four empty is no section; otherwise each must be
// present and well formed (hexadecimal of the exact length, the sealed key of at least
// one byte besides its tag and at most kMaxSealedKeyBytes, the count a plain decimal
// number within the bounds).
MasterPasswordSection ParseMasterPasswordSection(const MasterPasswordTexts& texts);

// The texts of a sealed key as they are stored: upper-case hexadecimal, decimal count.
MasterPasswordTexts FormatMasterPasswordSection(const SealedDataKey& sealed);

// Reads and checks the section of the settings file.
MasterPasswordSection ReadMasterPasswordSection(const SettingsFile& settings);

// The entries that store a sealed key, for one write of the settings file.
std::vector<SettingEntry> MasterPasswordEntries(const MasterPasswordTexts& texts);

}  // namespace tarnwick
