/*
 * Encryption turns UTF-8 into code-page bytes, applies RC4 and writes hexadecimal; decryption runs
 * the same steps backwards.
 */
#include "store/field_cipher.h"

#include "store/byte_text.h"
#include "store/rc4.h"
#include "store/text_codec.h"

namespace tarnwick {

std::string EncryptField(std::string_view text_utf8, std::string_view data_key) {
  return ToUpperHex(Rc4Crypt(data_key, Utf8ToAnsi(text_utf8)));
}

std::string DecryptField(std::string_view hex, std::string_view data_key) {
  return AnsiToUtf8(TextBeforeZero(Rc4Crypt(data_key, ReadHexPairs(Utf8ToAnsi(hex)))));
}

}  // namespace tarnwick
