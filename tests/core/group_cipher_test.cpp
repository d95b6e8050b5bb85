/*
 * Checks the group-file cipher. Two pass phrases give fixed bytes. Encryption keeps the length and
 * decryption gives the text back. Empty stays empty, decryption stops at the first zero byte, and
 * a wrong pass phrase does not give the text back.
 */
#include "store/group_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "store/byte_text.h"

namespace tarnwick {
namespace {

using namespace std::string_literals;

TEST(GroupCipherTest, KnownBytesForTheDefaultAndAnotherPassPhrase) {
  // Computed independently: RC4 keyed with MD5(pass phrase)[0..4] and 11 zero bytes.
  EXPECT_EQ(ToUpperHex(EncryptGroupFile(R"([{"a":"1"}])", "5729403862")), "EBBED82351ECCA37DB415C");
  EXPECT_EQ(ToUpperHex(EncryptGroupFile(R"([{"a":"1"}])", "other")), "5E407E746EE0A08CBD90F0");
}

TEST(GroupCipherTest, KeepsTheLengthAndRoundTrips) {
  const std::string texts[] = {
      "[]",
      R"([{"服务器地址":"10.0.0.1","端口":"3389"}])",
      std::string(5000, 'x'),
      "\x80\xFF\xB7\xFE\x01",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    const std::string bytes = EncryptGroupFile(text, "5729403862");
    EXPECT_EQ(bytes.size(), text.size());
    // For each of the four samples the keystream changes at least one byte, so equal bytes here
    // would mean nothing was encrypted.
    EXPECT_NE(bytes, text);
    EXPECT_EQ(DecryptGroupFile(bytes, "5729403862"), text);
  }
}

TEST(GroupCipherTest, EmptyStaysEmpty) {
  EXPECT_EQ(EncryptGroupFile("", "5729403862"), "");
  EXPECT_EQ(DecryptGroupFile("", "5729403862"), "");
}

TEST(GroupCipherTest, DecryptedTextEndsAtTheFirstZeroByte) {
  // The s suffix keeps the embedded zero byte and "tail" in the string, so it is eight bytes long,
  // as the next line checks.
  const std::string bytes = EncryptGroupFile("[1]\0tail"s, "5729403862");
  EXPECT_EQ(bytes.size(), 8u);
  EXPECT_EQ(DecryptGroupFile(bytes, "5729403862"), "[1]");
}

TEST(GroupCipherTest, WrongPassPhraseGivesOtherBytes) {
  const std::string text = R"([{"a":"1"}])";
  const std::string bytes = EncryptGroupFile(text, "5729403862");
  EXPECT_NE(DecryptGroupFile(bytes, "5729403863"), text);
  EXPECT_NE(DecryptGroupFile(bytes, ""), text);
}

}  // namespace
}  // namespace tarnwick
