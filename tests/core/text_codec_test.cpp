/*
 * Tests AnsiToUtf8 and Utf8ToAnsi, which convert between UTF-8 and the data files' GB18030 bytes,
 * using code page 936 codes where they exist. Known pairs are checked both ways. Exhaustive loops
 * then cover every double-byte code, every four-byte code of the BMP and every code point.
 * Malformed input on either side must become replacement characters without swallowing the bytes
 * that follow. DecodeExact and EncodeExact copy their input into a block of exactly its size, so
 * an overread shows up under the address sanitizer.
 */
#include "store/text_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

using namespace std::string_literals;

// U+FFFD in the data-file encoding.
const std::string kReplacementBytes = "\x84\x31\xA4\x37";

// Each int becomes one char, so byte values above 0x7F can be written as plain numbers.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) {
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) {
    result += text;
  }
  return result;
}

// The input lives in a heap block of exactly its size, so reading past its end is caught
// by the address sanitizer.
std::string DecodeExact(std::string_view ansi) {
  const std::vector<char> block(ansi.begin(), ansi.end());
  return AnsiToUtf8(std::string_view(block.data(), block.size()));
}

std::string EncodeExact(std::string_view utf8) {
  const std::vector<char> block(utf8.begin(), utf8.end());
  return Utf8ToAnsi(std::string_view(block.data(), block.size()));
}

// Encodes code points from 0x80 up by hand and has no one-byte branch. For example, U+00E9 is
// below 0x800 and gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9. Surrogates are not
// rejected here; the caller skips them.
std::string Utf8Of(char32_t code_point) {
  std::string out;
  const auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code_point < 0x800) {
    put(0xC0 | (code_point >> 6));
  } else if (code_point < 0x10000) {
    put(0xE0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3F));
  } else {
    put(0xF0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3F));
    put(0x80 | ((code_point >> 6) & 0x3F));
  }
  put(0x80 | (code_point & 0x3F));
  return out;
}

struct KnownText {
  std::string utf8;
  std::string ansi;
};

struct Conversion {
  std::string input;
  std::string expected;
};

TEST(TextCodecTest, KnownTextsMatchCodePage936AndGb18030BytesBothWays) {
  const std::vector<KnownText> cases = {
      {"", ""},
      {"ASCII \0\x01\x7F keeps every byte"s, "ASCII \0\x01\x7F keeps every byte"s},
      {"服务器地址", "\xB7\xFE\xCE\xF1\xC6\xF7\xB5\xD8\xD6\xB7"},
      {"默认.分组", "\xC4\xAC\xC8\xCF.\xB7\xD6\xD7\xE9"},
      {"10.0.0.1 备注", "10.0.0.1 \xB1\xB8\xD7\xA2"},
      // Code page 936 codes: euro as one byte, full-width space, Latin and punctuation.
      {"€", "\x80"},
      {"\u3000", "\xA1\xA1"},
      {"é·—―", "\xA8\xA6\xA1\xA4\xA1\xAA\xA8\x44"},
      // User-defined areas of code page 936 and GB18030's other double-byte codes.
      {"\uE000\uE4C6\uE234\uE5E5", "\xAA\xA1\xA1\x40\xF8\xA1\xA3\xA0"},
      {"\u2E81\u01F9", "\xFE\x50\xA8\xBF"},
      // Four-byte codes of the BMP: first, inner, replacement character, last.
      {"\u0080¥\u30FB", "\x81\x30\x81\x30\x81\x30\x84\x36\x81\x39\xA7\x39"},
      {"\uFFFD\uFFFF", kReplacementBytes + "\x84\x31\xA4\x39"},
      // Supplementary planes.
      {"\U00010000😀𠀀\U0010FFFF",
       "\x90\x30\x81\x30\x94\x39\xFC\x36\x95\x32\x82\x36\xE3\x32\x9A\x35"},
  };
  // Each known pair is checked in both directions.
  for (const auto& [utf8, ansi] : cases) {
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi) << utf8;
    EXPECT_EQ(AnsiToUtf8(ansi), utf8) << utf8;
  }
}

TEST(TextCodecTest, Gb18030EuroCodeReadsAsEuroAndIsWrittenAsOneByte) {
  // This GB18030 code reads as the euro sign, but the euro is always written as the single byte
  // 0x80. It is therefore the one double-byte code that does not round-trip unchanged.
  EXPECT_EQ(AnsiToUtf8("\xA2\xE3"), "€");
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8("\xA2\xE3")), "\x80");
}

TEST(TextCodecTest, TextsRoundTrip) {
  const std::vector<std::string> texts = {
      "plain ASCII text",
      "服务器 192.168.1.10:3389 到期 2025-01-31 费用 12.5",
      "€ ¥ é · — ― \u3000 \u00A0 \u0080",
      "😀 \U00020000 \U00010000 \U0010FFFF mixed 中文",
      Repeat("账号管理列表", 200),
  };
  // The form that writes into a buffer of the caller's replaces whatever it held.
  std::string bytes = Repeat("旧的内容", 300);
  for (const auto& text : texts) {
    EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi(text)), text) << text;
    // The caller's buffer first held longer content, so any bytes left over from it would make
    // this compare unequal.
    Utf8ToAnsi(text, bytes);
    EXPECT_EQ(bytes, Utf8ToAnsi(text)) << text;
  }
}

TEST(TextCodecTest, EveryDoubleByteCodeDecodesToOneCharacterThatEncodesBack) {
  // Covers lead bytes 0x81 to 0xFE and trail bytes 0x40 to 0xFE without 0x7F, so 126 × 190 = 23940
  // codes. Each must decode to a single two- or three-byte UTF-8 character other than U+FFFD.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) {
        continue;
      }
      const std::string code = Bytes({lead, trail});
      const std::string text = AnsiToUtf8(code);
      ASSERT_NE(text, "\uFFFD") << lead << " " << trail;
      ASSERT_TRUE(text.size() == 2 || text.size() == 3) << lead << " " << trail;
      ASSERT_EQ(Utf8ToAnsi(text), code == "\xA2\xE3" ? "\x80" : code) << lead << " " << trail;
    }
  }
}

TEST(TextCodecTest, EveryFourByteCodeOfTheBmpDecodesToACharacterThatEncodesBack) {
  constexpr int kBmpFourByteCodes = 39420;
  for (int index = 0; index < kBmpFourByteCodes; ++index) {
    // Spells index out in mixed radix: 12600 = 10 × 126 × 10 codes per first byte. For example,
    // index 12601 gives 0x82, 0x30, 0x81, 0x31.
    const std::string code = Bytes({0x81 + index / 12600, 0x30 + index / 1260 % 10,
                                    0x81 + index / 10 % 126, 0x30 + index % 10});
    const std::string text = AnsiToUtf8(code);
    ASSERT_TRUE(text.size() == 2 || text.size() == 3) << index;
    // Only the code of U+FFFD itself may decode to U+FFFD.
    ASSERT_TRUE(text != "\uFFFD" || code == kReplacementBytes) << index;
    ASSERT_EQ(Utf8ToAnsi(text), code) << index;
  }
  // The code right after the loop's last one decodes to U+FFFD.
  EXPECT_EQ(AnsiToUtf8(Bytes({0x84, 0x31, 0xA5, 0x30})), "\uFFFD");
}

TEST(TextCodecTest, EveryCharacterGetsBytesThatDecodeBackToIt) {
  // Covers every Unicode scalar value from 0x80 up; surrogates are skipped because UTF-8 cannot
  // carry them.
  for (char32_t code_point = 0x80; code_point <= 0x10FFFF; ++code_point) {
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      continue;
    }
    const std::string text = Utf8Of(code_point);
    const std::string bytes = Utf8ToAnsi(text);
    // A four-byte code is known by its ASCII digits in the second and fourth bytes.
    const bool four_byte_form = bytes.size() == 4 && bytes[1] >= '0' && bytes[1] <= '9' &&
                                bytes[3] >= '0' && bytes[3] <= '9';
    ASSERT_TRUE(bytes == "\x80" || bytes.size() == 2 || four_byte_form)
        << std::hex << static_cast<std::uint32_t>(code_point);
    ASSERT_EQ(AnsiToUtf8(bytes), text) << std::hex << static_cast<std::uint32_t>(code_point);
  }
}

TEST(TextCodecTest, MalformedBytesBecomeReplacementCharactersWithoutSwallowingAscii) {
  // A lead byte followed by the end, by ASCII or by a byte that cannot trail becomes one U+FFFD,
  // and the next byte is read on its own. That is why 0x81 0xFF gives two replacements and the
  // ASCII byte after a bad lead survives.
  const std::vector<Conversion> cases = {
      {"\x81", "\uFFFD"},
      {"ab\xFE", "ab\uFFFD"},
      {"\xFF"
       "A",
       "\uFFFD"
       "A"},
      {"\x81 ", "\uFFFD "},
      {"\x81\x7F", "\uFFFD\x7F"},
      {"\x81\xFF", "\uFFFD\uFFFD"},
      // Truncated and malformed four-byte codes keep their ASCII digits.
      {"\x90\x30",
       "\uFFFD"
       "0"},
      {"\x90\x30\x81",
       "\uFFFD"
       "0\uFFFD"},
      {"\x90\x30\x81 ",
       "\uFFFD"
       "0\uFFFD "},
      {"\x90\x30 0",
       "\uFFFD"
       "0 0"},
      // Well-formed four-byte codes that name no character.
      {"\x84\x31\xA5\x30", "\uFFFD"},
      {"\x8F\x39\xFE\x39", "\uFFFD"},
      {"\xE3\x32\x9A\x36", "\uFFFD"},
      {"\xFE\x39\xFE\x39"
       "A",
       "\uFFFD"
       "A"},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(DecodeExact(bytes), expected) << testing::PrintToString(bytes);
  }
}

TEST(TextCodecTest, EveryTruncationOfACodeIsDecodedWithinItsBytes) {
  // The codes are one of two bytes and two of four bytes.
  for (const std::string code : {"\xB7\xFE", "\x81\x30\x81\x30", "\x94\x39\xFC\x36"}) {
    for (std::size_t length = 1; length < code.size(); ++length) {
      const std::string text = DecodeExact(code.substr(0, length));
      // Only the first three bytes are checked, the UTF-8 length of U+FFFD: each shortened code
      // must start with a replacement.
      EXPECT_EQ(text.substr(0, 3), "\uFFFD") << length;
    }
  }
}

TEST(TextCodecTest, InvalidUtf8BecomesReplacementBytesPerMaximalPart) {
  // r is U+FFFD as written in the data-file encoding.
  const std::string r = kReplacementBytes;
  // One replacement is written per maximal invalid part: a truncated three-byte sequence gives
  // one. 0xC0 can never start a valid sequence, so the overlong pair gives two, and each byte of a
  // surrogate or out-of-range sequence counts alone.
  const std::vector<Conversion> cases = {
      {"\x80", r},
      {"\xBF"
       "a",
       r + "a"},
      {"a\xC3", "a" + r},
      {"\xC0\xAF", r + r},                  // overlong
      {"\xE0\x80\x80", r + r + r},          // overlong
      {"\xED\xA0\x80", r + r + r},          // surrogate
      {"\xF0\x8F\xBF\xBF", r + r + r + r},  // overlong
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xF5\x80", r + r},
      {"\xFF", r},
      {"\xE4\xB8", r},  // truncated 中
      {"\xE4\xB8"
       "A",
       r + "A"},
      {"\xF0\x9F\x98\xE4\xB8\xAD", r + "\xD6\xD0"},  // truncated emoji, then 中
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(EncodeExact(text), expected) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace tarnwick
