#include "store/byte_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

using namespace std::string_literals;

struct PairCase {
  std::string text;
  std::string bytes;
};

TEST(ReadHexPairsTest, ReadsEachPairLikeScanfHex) {
  const PairCase cases[] = {
      {"", ""},
      {"00FFa5Ab", "\x00\xFF\xA5\xAB"s},
      {"1Z", "\x01"},  // digits up to the first non-digit
      {"1 ", "\x01"},
      {"Z1", ""},  // no number: no byte
      {"ZZ", ""},
      {"x1", ""},
      {"  ", ""},
      {" 1", "\x01"},  // leading white space skipped
      {"\t5", "\x05"},
      {"\n5\r6\v7\f8", "\x05\x06\x07\x08"},
      {"+1", "\x01"},  // signs; the byte is the low 8 bits
      {"-1", "\xFF"},
      {"-F", "\xF1"},
      {"-0", "\x00"s},
      {"+Z", ""},
      {"- ", ""},
      {"+-", ""},
      {"0x", "\x00"s},  // a bare "0x" prefix reads as 0
      {"0X", "\x00"s},
      {"0g", "\x00"s},
      {"\x00"
       "1"s,
       ""},  // a zero byte ends what the pair holds
      {"1\x00"s, "\x01"},
      {"41ZZ42F", "\x41\x42"},  // pairs are read in place; an odd last character is ignored
      {"4", ""},
  };
  for (const auto& [text, bytes] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadHexPairs(text), bytes);
  }
}

}  // namespace
}  // namespace tarnwick
