#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "store/byte_text.h"
#include "store/md5.h"
#include "store/rc4.h"

namespace tarnwick {
namespace {

struct DigestCase {
  std::string input;
  std::string_view hex;
};

TEST(Md5Test, KnownDigestsIncludingPaddingBoundaries) {
  const DigestCase cases[] = {
      // The test suite of RFC 1321.
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
      // Lengths around the 56-byte point where the length field moves to a second block.
      {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
      {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
      {std::string(63, 'a'), "B06521F39153D618550606BE297466D5"},
      {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
      {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
      {std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"},
  };
  for (const auto& [input, hex] : cases) {
    SCOPED_TRACE(input.size());
    EXPECT_EQ(Md5Hex(input), hex);
    const Md5Digest digest = Md5(input);
    EXPECT_EQ(ToUpperHex(std::string_view(reinterpret_cast<const char*>(digest.data()), 16)), hex);
  }
}

struct StreamCase {
  std::string key;
  std::string plain;
  std::string_view cipher_hex;
};

TEST(Rc4Test, KnownKeyStreamsAndTheUnkeyedState) {
  const StreamCase cases[] = {
      {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
      {"Wiki", "pedia", "1021BF0420"},
      {"Secret", "Attack at dawn", "45A01F645FC35B383552544B9BF5"},
      // RFC 6229, 40-bit key 0x0102030405, key stream bytes 0 to 31.
      {"\x01\x02\x03\x04\x05", std::string(32, '\0'),
       "B2396305F03DC027CCC3524A0A1118A86982944F18FC82D589C403A47A0D0919"},
      // A key with zero bytes is used to its full length, not cut at the first zero.
      {std::string("\x01\x02\x03\x04\x05\0\0", 7), std::string(4, '\0'), "E2E1C491"},
      // No key: the stream of S = 0..255 without key scheduling.
      {"", std::string(8, '\0'), "0205070D0D171F28"},
  };
  for (const auto& [key, plain, cipher_hex] : cases) {
    SCOPED_TRACE(ToUpperHex(key));
    const std::string cipher = Rc4Crypt(key, plain);
    EXPECT_EQ(ToUpperHex(cipher), cipher_hex);
    EXPECT_EQ(Rc4Crypt(key, cipher), plain);
  }
}

}  // namespace
}  // namespace tarnwick
