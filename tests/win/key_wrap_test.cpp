// The sealing of the data key by the system's BCrypt: against a known answer, round trips,
// and every change that must make opening fail.
#include "store/key_wrap_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "store/master_password.h"

namespace tarnwick {
namespace {

// A 40-byte key, so the cipher text is that long and the tag follows it.
constexpr std::string_view kKey = "0123456789abcdefghij0123456789abcdefghij";

// Fixed salt and nonce bytes (0, 1, 2, … and 0xA0, 0xA1, …), so sealing is repeatable and can be
// checked against a known answer.
SealedDataKey Parameters(std::uint32_t iterations) {
  SealedDataKey parameters;
  for (std::size_t i = 0; i < parameters.salt.size(); ++i) {
    parameters.salt[i] = static_cast<unsigned char>(i);
  }
  for (std::size_t i = 0; i < parameters.nonce.size(); ++i) {
    parameters.nonce[i] = static_cast<unsigned char>(0xA0 + i);
  }
  parameters.iterations = iterations;
  return parameters;
}

// Two upper-case hex digits per byte; the three-character buffer holds the digits and the
// terminator.
std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof(digits), "%02X", byte);
    hex += digits;
  }
  return hex;
}

TEST(SystemKeyWrapTest, SealsAsPbkdf2WithHmacSha256AndAes256Gcm) {
  // Computed with another implementation (Python's hashlib.pbkdf2_hmac and AES-GCM):
  // the password's UTF-8 bytes, 1000 iterations, a 32-byte key, the cipher text and then
  // the 16-byte tag.
  const SystemKeyWrap wrap;
  EXPECT_EQ(Hex(wrap.Seal("主密码 pw", Parameters(1000), kKey)),
            "BED079E4BC72E38CEE19D076BB1152750072D8D26A431AFD21A47D4A0D67AE319B52F56C08A02A4575"
            "9C8932CA97372B51465E0AD15005B3");
}

TEST(SystemKeyWrapTest, OpensWhatItSealedWithTheRightPasswordOnly) {
  const SystemKeyWrap wrap;
  SealedDataKey sealed = Parameters(2000);
  sealed.sealed = wrap.Seal("right", sealed, kKey);
  // The sealed bytes are the cipher text, as long as the key, followed by the tag.
  ASSERT_EQ(sealed.sealed.size(), kKey.size() + kTagBytes);
  const OpenedDataKey opened = wrap.Open("right", sealed);
  ASSERT_EQ(opened.status, OpenedDataKey::Status::kOpened);
  EXPECT_EQ(opened.key, kKey);
  // Wrong passwords that differ only in case, by a trailing space, by being empty, or by one
  // letter too few.
  for (const std::string_view wrong : {"Right", "right ", "", "righ"}) {
    const OpenedDataKey refused = wrap.Open(wrong, sealed);
    EXPECT_EQ(refused.status, OpenedDataKey::Status::kRefused) << wrong;
    // A refusal must hand back no key bytes at all.
    EXPECT_TRUE(refused.key.empty());
  }
}

TEST(SystemKeyWrapTest, AnyChangedByteIsRefused) {
  const SystemKeyWrap wrap;
  SealedDataKey original = Parameters(2000);
  original.sealed = wrap.Seal("pw", original, kKey);
  struct Change {
    const char* what;
    void (*apply)(SealedDataKey&);
  };
  // Each change alters a single field, covering the cipher text at both ends, the tag, salt, nonce
  // and iteration count, and one cut that shortens the cipher text.
  const Change changes[] = {
      {"first cipher byte", [](SealedDataKey& s) { s.sealed[0] ^= 1; }},
      {"last cipher byte", [](SealedDataKey& s) { s.sealed[kKey.size() - 1] ^= 0x80; }},
      {"tag", [](SealedDataKey& s) { s.sealed.back() ^= 1; }},
      {"salt", [](SealedDataKey& s) { s.salt[3] ^= 1; }},
      {"nonce", [](SealedDataKey& s) { s.nonce[11] ^= 1; }},
      {"count", [](SealedDataKey& s) { s.iterations += 1; }},
      {"cipher text cut", [](SealedDataKey& s) { s.sealed.erase(s.sealed.begin()); }},
  };
  for (const Change& change : changes) {
    // Each change starts from an untouched copy, so exactly one thing differs from what was
    // sealed.
    SealedDataKey sealed = original;
    change.apply(sealed);
    EXPECT_EQ(wrap.Open("pw", sealed).status, OpenedDataKey::Status::kRefused) << change.what;
  }
}

TEST(SystemKeyWrapTest, TheProgramsCountTakesAWhileButOpens) {
  const SystemKeyWrap wrap;
  SealedDataKey sealed = Parameters(kMasterPasswordIterations);
  const auto start = std::chrono::steady_clock::now();
  sealed.sealed = wrap.Seal("pw", sealed, kKey);
  const auto took = std::chrono::steady_clock::now() - start;
  // The time is only printed, not checked; the test checks only that the program's iteration count
  // still opens what it sealed.
  std::printf(
      "one sealing with %u iterations: %lld ms\n", kMasterPasswordIterations,
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_EQ(wrap.Open("pw", sealed).key, kKey);
}

}  // namespace
}  // namespace tarnwick
