#include "store/data_key.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarnwick {
namespace {

using namespace std::string_literals;

constexpr std::string_view kPhrase = "5729403862";
// Characters 3 to 11 of MD5("5729403862") = 0E76D0EEAAE058ED3961C78E7BA75413.
constexpr std::string_view kPhraseTag = "76D0EEAAE";

TEST(DataKeyTextTest, EncodesAsMaskedHexAndTag) {
  const std::string key = "0123456789abcdefghijklmnopqrstuvwxyz0123";
  const std::string code = EncodeKeyText(key, kPhrase);
  ASSERT_EQ(code.size(), 89u);
  EXPECT_EQ(code.substr(80), kPhraseTag);
  EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(KeyTag(kPhrase), kPhraseTag);
  EXPECT_EQ(KeyTag("other").size(), 9u);
  EXPECT_NE(KeyTag("other"), kPhraseTag);
}

TEST(DataKeyTextTest, RoundTrips) {
  const std::string keys[] = {"0123456789abcdefghijklmnopqrstuvwxyz0123", "k", "\xB5\xC4\x80\xFF"};
  const std::string_view phrases[] = {kPhrase, "other", ""};
  for (const std::string& key : keys) {
    for (const std::string_view phrase : phrases) {
      SCOPED_TRACE(key + " / " + std::string(phrase));
      EXPECT_EQ(DecodeKeyText(EncodeKeyText(key, phrase), phrase), key);
    }
  }
}

TEST(DataKeyTextTest, CodeWithoutTheExactTagDecodesToNothing) {
  const std::string hex = EncodeKeyText("secretkey", kPhrase).substr(0, 18);
  const std::string codes[] = {
      hex + "76d0eeaae",  // tag differing in letter case only
      hex + "76D0EEAAF",  // one digit off
      EncodeKeyText("secretkey", "other"),
      hex,  // no tag
      hex + std::string(kPhraseTag).substr(1),
      std::string(kPhraseTag).substr(1),
      "",
      std::string(kPhraseTag),  // the tag alone: no key bytes
  };
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(DecodeKeyText(code, kPhrase), "");
  }
}

struct DigitsCase {
  std::string_view stored;
  std::string_view read_as;
};

// Digits are read without rejecting anything: letters count from 10 in either case and
// past "f", other characters by their distance from "0", the byte modulo 256.
TEST(DataKeyTextTest, ReadsAnyDigitsTheLenientWay) {
  const DigitsCase cases[] = {
      {"41ab42", "41AB42"}, {"41ABC", "41AB0C"},   // an odd count gets a "0" before its last digit
      {"4", "04"},          {"41g142", "410142"},  // g = 16: 16 * 16 + 1 = 257
      {"41G142", "410142"}, {"41z042", "413042"},  // z = 35: 35 * 16 = 560 = 0x230
      {"41!142", "411142"},                        // ! = -15: -15 * 16 + 1 = -239 = 17 mod 256
  };
  for (const auto& [stored, read_as] : cases) {
    SCOPED_TRACE(stored);
    const std::string expected =
        DecodeKeyText(std::string(read_as) + std::string(kPhraseTag), kPhrase);
    EXPECT_EQ(expected.size(), read_as.size() / 2);
    EXPECT_EQ(DecodeKeyText(std::string(stored) + std::string(kPhraseTag), kPhrase), expected);
  }
}

TEST(DataKeyTextTest, DecodedKeyEndsAtTheFirstZeroByte) {
  EXPECT_EQ(DecodeKeyText(EncodeKeyText("ab\0cd"s, kPhrase), kPhrase), "ab");
}

}  // namespace
}  // namespace tarnwick
