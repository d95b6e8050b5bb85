// Sealing the data key under a password: the key is derived from the password and the
// salt with PBKDF2-HMAC-SHA256 (the given iteration count, 32 bytes), and the data key is
// enciphered and authenticated with AES-256-GCM under it (the nonce, a 16-byte tag). The
// system's cryptography does the work (see key_wrap_win.h); the decisions around it are
// portable (master_password.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/secure_wipe.h"
#include "store/master_password_section.h"

namespace tarnwick {

// Moved, never copied; the key is wiped when it goes.
struct OpenedDataKey {
  enum class Status {
    kOpened,
    kRefused,  // the tag did not match: a wrong password, or sealed bytes changed
    kFailed,   // the system's cryptography failed
  };
  OpenedDataKey() = default;
  OpenedDataKey(OpenedDataKey&&) = default;
  OpenedDataKey& operator=(OpenedDataKey&&) = default;
  OpenedDataKey(const OpenedDataKey&) = delete;
  OpenedDataKey& operator=(const OpenedDataKey&) = delete;
  ~OpenedDataKey() { SecureWipe(key); }

  Status status = Status::kFailed;
  std::string key;  // the data key when opened
};

class KeyWrap {
 public:
  virtual ~KeyWrap() = default;

  // The data key sealed under password with the salt, count and nonce of parameters (its
  // sealed member is not read): the cipher text followed by the tag. Empty when the
  // system's cryptography failed. password is UTF-8.
  virtual std::vector<unsigned char> Seal(std::string_view password,
                                          const SealedDataKey& parameters,
                                          std::string_view data_key) const = 0;

  virtual OpenedDataKey Open(std::string_view password, const SealedDataKey& sealed) const = 0;
};

}  // namespace tarnwick
