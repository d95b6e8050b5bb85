/*
 * Tests the field cipher, which turns text into uppercase hex and back under a key. The text is
 * first converted to the code page, one byte gives two hex digits, and the tests check that every
 * text and key round-trips. Decryption is lenient: it skips unreadable digit pairs, drops a
 * trailing odd digit and ends at the first zero byte.
 */
#include "store/field_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr std::string_view kKey = "0k3m9x2p7q1w8e4r6t5y0u9i8o7p6a5s4d3f2g1h";

// True when every character is an uppercase hex digit; empty text counts as true.
bool IsUpperHex(std::string_view text) {
  return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// The key's bytes go into RC4 as they are, with no derivation, so a fixed key and plaintext give a
// fixed ciphertext.
TEST(FieldCipherTest, UsesTheKeyBytesAsRc4Key) {
  EXPECT_EQ(EncryptField("Plaintext", "Key"), "BBF316E8D940AF0AD3");
  EXPECT_EQ(DecryptField("BBF316E8D940AF0AD3", "Key"), "Plaintext");
}

TEST(FieldCipherTest, RoundTripsWithTwoHexDigitsPerCodePageByte) {
  const std::string_view texts[] = {"", "p@ss w0rd!", "中文", "密码Ab1€", "表情😀", "a\"\\'\r\n"};
  const std::string_view keys[] = {kKey, "", "\xB5\xC4"};
  for (const std::string_view key : keys) {
    for (const std::string_view text : texts) {
      SCOPED_TRACE(std::string(text) + " / key length " + std::to_string(key.size()));
      const std::string hex = EncryptField(text, key);
      EXPECT_TRUE(IsUpperHex(hex)) << hex;
      // The hex length is twice the code-page byte count, not twice the UTF-8 count, as the next
      // check makes concrete.
      EXPECT_EQ(hex.size(), 2 * Utf8ToAnsi(text).size());
      EXPECT_EQ(DecryptField(hex, key), text);
    }
  }
  // "中文" is 6 bytes in UTF-8 but 4 in the code page, so 8 hex digits.
  EXPECT_EQ(EncryptField("中文", kKey).size(), 8u);
}

TEST(FieldCipherTest, OtherKeyGivesOtherTextBothWays) {
  const std::string hex = EncryptField("secret", kKey);
  EXPECT_NE(EncryptField("secret", "another key"), hex);
  EXPECT_NE(EncryptField("secret", ""), hex);
  EXPECT_NE(DecryptField(hex, "another key"), "secret");
}

// "ZZ" is not hex, so that pair is skipped as if absent, and the trailing lone "7" is dropped.
TEST(FieldCipherTest, GarbageInStoredTextIsSkippedPairByPair) {
  const std::string hex = EncryptField("pw", kKey);
  EXPECT_EQ(DecryptField(hex.substr(0, 2) + "ZZ" + hex.substr(2) + "7", kKey), "pw");
  // "-1" is not skipped; it reads as the byte 0xFF, the same as "FF".
  EXPECT_EQ(DecryptField(hex.substr(0, 2) + "-1", kKey),
            DecryptField(hex.substr(0, 2) + "FF", kKey));
}

// The zero byte survives encryption, but decryption stops at it, so "cd" is lost.
TEST(FieldCipherTest, DecryptedTextEndsAtTheFirstZeroByte) {
  EXPECT_EQ(DecryptField(EncryptField(std::string("ab\0cd", 5), kKey), kKey), "ab");
}

}  // namespace
}  // namespace tarnwick
