/*
 * Seals and opens the data key through the Windows CNG calls wrapped in bcrypt. Each Seal or Open
 * opens its own AES provider and switches it to GCM. It then derives a 32-byte key with
 * PBKDF2-HMAC-SHA256 from the password, salt and count, and makes a symmetric key from it. Small
 * holders close the provider, destroy the key handle and wipe the derived bytes on every return
 * path. The sealed form is the cipher text followed by the tag; Open splits them again and tells a
 * tag mismatch apart from other failures.
 */
#include "store/key_wrap_win.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "base/secure_wipe.h"
#include "store/bcrypt_win.h"

namespace tarnwick {
namespace {

constexpr ULONG kDerivedKeyBytes = 32;  // AES-256
// What BCryptDecrypt returns when the tag does not match.
constexpr NTSTATUS kAuthTagMismatch = static_cast<NTSTATUS>(0xC000A002L);

// NTSTATUS values with the high bit set are errors; zero and positive values count as success.
bool Succeeded(NTSTATUS status) {
  return status >= 0;
}

class Algorithm {
 public:
  // A failed open leaves handle_ null. Callers test get() before use, and the destructor closes
  // only a real handle.
  Algorithm(const wchar_t* name, ULONG flags) {
    if (!Succeeded(bcrypt::OpenAlgorithmProvider(&handle_, name, nullptr, flags))) {
      handle_ = nullptr;
    }
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  ~Algorithm() {
    if (handle_ != nullptr) {
      bcrypt::CloseAlgorithmProvider(handle_, 0);
    }
  }
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

class SymmetricKey {
 public:
  SymmetricKey() = default;
  SymmetricKey(const SymmetricKey&) = delete;
  SymmetricKey& operator=(const SymmetricKey&) = delete;
  ~SymmetricKey() {
    if (handle_ != nullptr) {
      bcrypt::DestroyKey(handle_);
    }
  }
  // The output slot for GenerateSymmetricKey; the destructor destroys whatever handle was written
  // there.
  BCRYPT_KEY_HANDLE* out() { return &handle_; }
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// The derived key, wiped when it goes.
struct DerivedKey {
  std::array<unsigned char, kDerivedKeyBytes> bytes{};
  DerivedKey() = default;
  DerivedKey(const DerivedKey&) = delete;
  DerivedKey& operator=(const DerivedKey&) = delete;
  ~DerivedKey() { SecureWipe(bytes); }
};

// The CNG signatures take non-const byte pointers, so const is cast away to pass these inputs.
PUCHAR Bytes(std::string_view text) {
  return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

bool Derive(std::string_view password, const SealedDataKey& parameters, DerivedKey& out) {
  const Algorithm hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (hmac.get() == nullptr) {
    return false;
  }
  // The salt is copied because the call takes a mutable pointer and parameters is const.
  auto salt = parameters.salt;
  return Succeeded(bcrypt::DeriveKeyPbkdf2(hmac.get(), Bytes(password),
                                           static_cast<ULONG>(password.size()), salt.data(),
                                           static_cast<ULONG>(salt.size()), parameters.iterations,
                                           out.bytes.data(), kDerivedKeyBytes, 0));
}

// An AES-GCM key made from the password; false when the system could not make it.
bool MakeCipherKey(const Algorithm& aes, std::string_view password, const SealedDataKey& parameters,
                   SymmetricKey& key) {
  if (aes.get() == nullptr) {
    return false;
  }
  // The mode must be set on the provider before the key is generated from it. sizeof(mode)
  // includes the terminating null.
  const wchar_t mode[] = BCRYPT_CHAIN_MODE_GCM;
  if (!Succeeded(bcrypt::SetProperty(aes.get(), BCRYPT_CHAINING_MODE,
                                     reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)),
                                     sizeof(mode), 0))) {
    return false;
  }
  // The derived bytes live only within this function and are wiped when it ends, after the key
  // object has been made from them.
  DerivedKey derived;
  if (!Derive(password, parameters, derived)) {
    return false;
  }
  return Succeeded(bcrypt::GenerateSymmetricKey(aes.get(), key.out(), nullptr, 0,
                                                derived.bytes.data(), kDerivedKeyBytes, 0));
}

// The returned structure points at nonce and tag instead of copying them, so both must outlive the
// Encrypt or Decrypt call that uses it.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO ModeInfo(std::array<unsigned char, kNonceBytes>& nonce,
                                               unsigned char* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = nonce.data();
  info.cbNonce = static_cast<ULONG>(nonce.size());
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(kTagBytes);
  return info;
}

}  // namespace

std::vector<unsigned char> SystemKeyWrap::Seal(std::string_view password,
                                               const SealedDataKey& parameters,
                                               std::string_view data_key) const {
  const Algorithm aes(BCRYPT_AES_ALGORITHM, 0);
  SymmetricKey key;
  // An empty data key gives the same empty result as a failure, before any derivation runs.
  if (data_key.empty() || !MakeCipherKey(aes, password, parameters, key)) {
    return {};
  }
  // One buffer holds both parts. A 32-byte key gives 48 bytes: cipher text in 0..31, and the tag
  // that Encrypt writes through info.pbTag in 32..47.
  std::vector<unsigned char> sealed(data_key.size() + kTagBytes);
  auto nonce = parameters.nonce;
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(nonce, sealed.data() + data_key.size());
  ULONG written = 0;
  // GCM adds no padding, so the cipher text must be exactly as long as the key; a shorter write
  // counts as failure.
  if (!Succeeded(bcrypt::Encrypt(key.get(), Bytes(data_key), static_cast<ULONG>(data_key.size()),
                                 &info, nullptr, 0, sealed.data(),
                                 static_cast<ULONG>(data_key.size()), &written, 0)) ||
      written != data_key.size()) {
    return {};
  }
  return sealed;
}

OpenedDataKey SystemKeyWrap::Open(std::string_view password, const SealedDataKey& sealed) const {
  OpenedDataKey opened;
  const Algorithm aes(BCRYPT_AES_ALGORITHM, 0);
  SymmetricKey key;
  // Sealed bytes no longer than the tag hold no cipher text; they return with the default status
  // kFailed.
  if (sealed.sealed.size() <= kTagBytes || !MakeCipherKey(aes, password, sealed, key)) {
    return opened;
  }
  // For 48 sealed bytes, size is 32: the first 32 bytes are cipher text and the last 16 are the
  // tag.
  const std::size_t size = sealed.sealed.size() - kTagBytes;
  std::vector<unsigned char> cipher(sealed.sealed.begin(), sealed.sealed.begin() + size);
  std::array<unsigned char, kTagBytes> tag{};
  std::copy(sealed.sealed.begin() + size, sealed.sealed.end(), tag.begin());
  auto nonce = sealed.nonce;
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(nonce, tag.data());
  std::string plain(size, '\0');
  ULONG written = 0;
  const NTSTATUS status = bcrypt::Decrypt(key.get(), cipher.data(), static_cast<ULONG>(size), &info,
                                          nullptr, 0, reinterpret_cast<PUCHAR>(plain.data()),
                                          static_cast<ULONG>(size), &written, 0);
  // Only this status is reported as refused; a wrong password and altered sealed bytes both look
  // like this. plain is wiped before it is dropped.
  if (status == kAuthTagMismatch) {
    SecureWipe(plain);
    opened.status = OpenedDataKey::Status::kRefused;
    return opened;
  }
  // Any other error, or a short write, keeps the default kFailed.
  if (!Succeeded(status) || written != size) {
    SecureWipe(plain);
    return opened;
  }
  opened.status = OpenedDataKey::Status::kOpened;
  opened.key = std::move(plain);
  return opened;
}

}  // namespace tarnwick
