/*
 * Checks DecodeBase64 on well-formed, unpadded and malformed texts, with refusals compared against
 * std::nullopt.
 */
#include "base/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(Base64Test, TextsAreDecodedAndMalformedOnesRefused) {
  // Missing padding and white space inside are accepted; a lone character, text after '=', or more
  // padding than the length calls for are refused.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"", std::string()},
      {"TWFu", std::string("Man")},
      {"TWE=", std::string("Ma")},
      {"TWE", std::string("Ma")},
      {"TQ==", std::string("M")},
      {"AQAAANCM\r\n nd8B", std::string("\x01\x00\x00\x00\xD0\x8C\x9D\xDF\x01", 9)},
      {"+/+/", std::string("\xFB\xFF\xBF")},
      {"TWFu!", std::nullopt},
      {"T", std::nullopt},
      {"TQ=x", std::nullopt},
      {"TQ===", std::nullopt},
      {"TWE==", std::nullopt},
  };
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
}

}  // namespace
}  // namespace tarnwick
