#include "store/group_cipher.h"

#include <cstddef>
#include <utility>

#include "store/byte_text.h"
#include "store/md5.h"
#include "store/rc4.h"

namespace tarnwick {
namespace {

// A 40-bit key: the first five digest bytes, padded with eleven zero bytes of salt to
// the 16-byte RC4 key the provider really schedules.
std::string FileKey(std::string_view pass_phrase) {
  constexpr std::size_t kKeyBytes = 5;
  constexpr std::size_t kScheduledBytes = 16;
  const Md5Digest digest = Md5(pass_phrase);
  std::string key(kScheduledBytes, '\0');
  for (std::size_t k = 0; k < kKeyBytes; ++k) {
    key[k] = static_cast<char>(digest[k]);
  }
  return key;
}

}  // namespace

std::string EncryptGroupFile(std::string bytes, std::string_view pass_phrase) {
  return Rc4Crypt(FileKey(pass_phrase), std::move(bytes));
}

std::string DecryptGroupFile(std::string_view bytes, std::string_view pass_phrase) {
  return TextBeforeZero(Rc4Crypt(FileKey(pass_phrase), std::string(bytes)));
}

}  // namespace tarnwick
