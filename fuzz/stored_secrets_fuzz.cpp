// Arbitrary bytes as the secrets a file stores: a password of a register in the field
// cipher, the data key of the settings file and a whole group file. A password that
// deciphers is enciphered again to a text that deciphers to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "store/data_key.h"
#include "store/field_cipher.h"
#include "store/group_cipher.h"
#include "store/pass_phrase.h"

namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghijklmnopqrstuvwxyz0123";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tarnwick::fuzz::AsText(data, size);
  for (const std::string_view key : {kDataKey, std::string_view()}) {
    const std::string password = tarnwick::DecryptField(bytes, key);
    TARNWICK_FUZZ_CHECK(tarnwick::DecryptField(tarnwick::EncryptField(password, key), key) ==
                        password);
  }
  const std::string data_key = tarnwick::DecodeKeyText(bytes, tarnwick::kDefaultPassPhrase);
  if (!data_key.empty()) {
    const std::string stored = tarnwick::EncodeKeyText(data_key, tarnwick::kDefaultPassPhrase);
    TARNWICK_FUZZ_CHECK(tarnwick::DecodeKeyText(stored, tarnwick::kDefaultPassPhrase) == data_key);
  }
  tarnwick::DecryptGroupFile(bytes, tarnwick::kDefaultPassPhrase);
  return 0;
}
