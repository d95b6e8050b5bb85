// The portable ciphers against the system's base cryptographic provider: the group files
// must stay byte-identical with what that provider writes and reads.
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/byte_text.h"
#include "store/group_cipher.h"
#include "store/md5.h"

namespace tarnwick {
namespace {

// Opens a context on the default provider with CRYPT_VERIFYCONTEXT, so no key container is used; a
// failure leaves the handle at 0, which callers check.
class Provider {
 public:
  Provider() {
    if (!CryptAcquireContextW(&handle_, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL,
                              CRYPT_VERIFYCONTEXT)) {
      handle_ = 0;
    }
  }
  ~Provider() {
    if (handle_ != 0) {
      CryptReleaseContext(handle_, 0);
    }
  }
  // Not copyable, so each context is released by exactly one destructor.
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  HCRYPTPROV get() const { return handle_; }

 private:
  HCRYPTPROV handle_ = 0;
};

class Hash {
 public:
  // Hashes the given bytes with MD5 as soon as the hash is made; a failure at either step leaves
  // the handle at 0, destroying any hash already made.
  Hash(HCRYPTPROV provider, std::string_view bytes) {
    if (!CryptCreateHash(provider, CALG_MD5, 0, 0, &handle_)) {
      handle_ = 0;
      return;
    }
    if (!CryptHashData(handle_, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()), 0)) {
      CryptDestroyHash(handle_);
      handle_ = 0;
    }
  }
  ~Hash() {
    if (handle_ != 0) {
      CryptDestroyHash(handle_);
    }
  }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;
  HCRYPTHASH get() const { return handle_; }

 private:
  HCRYPTHASH handle_ = 0;
};

class Key {
 public:
  // Flags of 0 give the provider's default RC4 key length.
  Key(HCRYPTPROV provider, HCRYPTHASH hash) {
    if (!CryptDeriveKey(provider, CALG_RC4, hash, 0, &handle_)) {
      handle_ = 0;
    }
  }
  ~Key() {
    if (handle_ != 0) {
      CryptDestroyKey(handle_);
    }
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HCRYPTKEY get() const { return handle_; }

 private:
  HCRYPTKEY handle_ = 0;
};

std::optional<std::string> SystemMd5Hex(std::string_view bytes) {
  const Provider provider;
  const Hash hash(provider.get(), bytes);
  // The hash is built even from a failed provider; that attempt then fails too, so checking both
  // handles covers either failure.
  if (provider.get() == 0 || hash.get() == 0) {
    return std::nullopt;
  }
  std::vector<BYTE> value(16);
  DWORD size = static_cast<DWORD>(value.size());
  // An MD5 value is 16 bytes, so any other size counts as a failure.
  if (!CryptGetHashParam(hash.get(), HP_HASHVAL, value.data(), &size, 0) || size != 16) {
    return std::nullopt;
  }
  return ToUpperHex(std::string_view(reinterpret_cast<const char*>(value.data()), size));
}

// Encrypts or decrypts as the final block under the RC4 key derived from the MD5 hash of
// the pass phrase with default length and flags.
std::optional<std::string> SystemRc4(std::string_view bytes, std::string_view pass_phrase,
                                     bool encrypt) {
  // A new provider, hash and key are made on every call, so each encryption or decryption starts
  // at the beginning of the key stream; this is what lets the round trip below decrypt a
  // separately made cipher text.
  const Provider provider;
  const Hash hash(provider.get(), pass_phrase);
  const Key key(provider.get(), hash.get());
  if (provider.get() == 0 || hash.get() == 0 || key.get() == 0) {
    return std::nullopt;
  }
  std::string buffer(bytes);
  DWORD size = static_cast<DWORD>(buffer.size());
  auto* data = reinterpret_cast<BYTE*>(buffer.data());
  const BOOL done = encrypt ? CryptEncrypt(key.get(), 0, TRUE, 0, data, &size, size)
                            : CryptDecrypt(key.get(), 0, TRUE, 0, data, &size);
  // RC4 is a stream cipher, so the output must be the same length as the input; any change in size
  // counts as a failure.
  if (!done || size != buffer.size()) {
    return std::nullopt;
  }
  return buffer;
}

// Builds a byte string from the given values, each narrowed to a char.
std::string Gb(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) {
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

TEST(GroupCipherCompat, EncryptGroupFileMatchesTheSystemProvider) {
  const std::string texts[] = {
      "[]",
      R"([{"服务器地址":"10.0.0.1","端口":"3389","用户名":"administrator"}])",
      // "服务器" in code page 936 bytes and bytes of every value.
      Gb({0xB7, 0xFE, 0xCE, 0xF1, 0xC6, 0xF7}),
      Gb({0x00, 0x01, 0x7F, 0x80, 0xFF}),
      std::string(70000, 'r'),
  };
  // Includes an empty pass phrase and one outside ASCII, which is hashed as its UTF-8 bytes.
  const std::string_view phrases[] = {"5729403862", "Qx7#Tm42!v", "", "一个口令"};
  for (const std::string_view phrase : phrases) {
    for (const std::string& text : texts) {
      // Only the first 30 bytes of the text are put in the trace, so the long text does not flood
      // the failure output.
      SCOPED_TRACE(std::string(phrase) + " / " + text.substr(0, 30));
      const auto system = SystemRc4(text, phrase, true);
      ASSERT_TRUE(system.has_value()) << "provider failed, error " << GetLastError();
      EXPECT_EQ(EncryptGroupFile(text, phrase), *system);
      // Decrypting our own cipher text with the system provider checks the opposite direction from
      // the comparison above.
      const auto back = SystemRc4(EncryptGroupFile(text, phrase), phrase, false);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, text);
    }
  }
}

TEST(GroupCipherCompat, Md5HexMatchesTheSystemProvider) {
  const std::string inputs[] = {"", "5729403862", "abc", std::string(1000, '\xB5'),
                                Gb({0x00, 0xFF, 0x00})};
  for (const std::string& input : inputs) {
    // The trace gives the input's size rather than its bytes, since some inputs are not printable.
    SCOPED_TRACE(input.size());
    const auto system = SystemMd5Hex(input);
    ASSERT_TRUE(system.has_value()) << "provider failed, error " << GetLastError();
    EXPECT_EQ(Md5Hex(input), *system);
  }
}

}  // namespace
}  // namespace tarnwick
