// The sealing of the data key by the system's cryptography (BCrypt): PBKDF2 with HMAC-SHA256
// and AES-256 in GCM mode.
#pragma once

#include "store/key_wrap.h"

namespace tarnwick {

class SystemKeyWrap final : public KeyWrap {
 public:
  std::vector<unsigned char> Seal(std::string_view password, const SealedDataKey& parameters,
                                  std::string_view data_key) const override;
  OpenedDataKey Open(std::string_view password, const SealedDataKey& sealed) const override;
};

}  // namespace tarnwick
