// The master password: setting it seals the run's data key into the section "主密码" and
// takes "密钥" out of "配置"; changing it seals the same key under the new password;
// turning it off stores the key in "密钥" again, in its old form. Each is one write of
// the settings file, all or nothing. The group files and the registers are never
// touched: only who can get the data key changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/secure_wipe.h"
#include "store/key_wrap.h"
#include "store/master_password_section.h"
#include "store/settings_file.h"

namespace tarnwick {

// The iteration count of every key the program seals.
inline constexpr std::uint32_t kMasterPasswordIterations = 600'000;

enum class MasterPasswordOutcome {
  kDone,
  kWrongPassword,
  kEmptyPassword,
  kDamaged,       // the section in the file is damaged
  kNotSet,        // there is no master password (any more) to change or turn off
  kAlreadySet,    // a master password was set meanwhile
  kNoDataKey,     // the run has no data key to seal
  kCryptoFailed,  // the system's cryptography failed
  kNotWritten,    // the settings file could not be written
  // Done, but a version of the settings file in "备份" that holds the data key in its
  // earlier form could not be removed (see key_versions.h).
  kDoneVersionsKept,
};

// What to tell the user of an outcome other than kDone.
std::string_view MasterPasswordMessage(MasterPasswordOutcome outcome);

// Why a new password typed twice cannot be taken (empty, or the two differ); empty
// when it can.
std::string_view NewPasswordProblem(std::string_view first, std::string_view second);

// What the operations work with. iterations: the count of keys sealed now; tests may
// use fewer, the program uses kMasterPasswordIterations.
struct MasterPasswordStore {
  const SettingsFile& settings;
  const KeyWrap& wrap;
  std::uint32_t iterations = kMasterPasswordIterations;
};

// Seals data_key under password (new random salt and nonce) into the section and takes
// "密钥" out of "配置". Setting and changing then remove the versions of the settings file
// that still hold the key unprotected or under the old password.
MasterPasswordOutcome SetMasterPassword(const MasterPasswordStore& store, std::string_view data_key,
                                        std::string_view password);

// Opens the stored key with old_password and seals it under new_password.
MasterPasswordOutcome ChangeMasterPassword(const MasterPasswordStore& store,
                                           std::string_view old_password,
                                           std::string_view new_password);

// Opens the stored key with password, writes it to "配置" "密钥" in the form of
// EncodeKeyText with pass_phrase and takes the section out.
MasterPasswordOutcome TurnOffMasterPassword(const MasterPasswordStore& store,
                                            std::string_view password,
                                            std::string_view pass_phrase);

// The start-up's questions for the master password: three tries.
class MasterPasswordUnlock {
 public:
  static constexpr int kTries = 3;

  struct Step {
    enum class Result {
      kOpened,  // key holds the data key
      kWrong,   // ask again; message says so
      kNoMore,  // the last try was wrong: the run ends
      kFailed,  // the system's cryptography failed: the run ends
    };
    Step() = default;
    Step(Step&&) = default;
    Step& operator=(Step&&) = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { SecureWipe(key); }

    Result result = Result::kFailed;
    std::string key;  // moved, never copied; wiped when it goes
    std::string message;
  };

  MasterPasswordUnlock(const KeyWrap& wrap, SealedDataKey sealed);

  Step Try(std::string_view password);
  int tries_left() const { return tries_left_; }

 private:
  const KeyWrap& wrap_;
  SealedDataKey sealed_;
  int tries_left_ = kTries;
};

// Told at start-up when the section is damaged; the run ends without writing anything.
std::string DamagedSectionMessage(std::string_view problem);

}  // namespace tarnwick
