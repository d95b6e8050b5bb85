/*
 * Tests TextToInt, which reads a decimal integer from the front of a text after blanks, takes an
 * optional sign, stops at the first non-digit and clamps to 32 bits. Full-width digits, signs and
 * blanks read like ASCII, and FoldFullWidthForms is tested on its own for which forms it folds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "base/full_width_forms.h"
#include "base/text_to_int.h"

namespace tarnwick {
namespace {

TEST(TextToIntTest, ReadsTheLeadingInteger) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  // A sign must be followed directly by a digit, so "--5" and "- 5" read as 0. "0x1F" stops at the
  // x after the leading 0, leading zeros are allowed, and all six ASCII blank characters are
  // skipped.
  const Case cases[] = {
      {"100", 100},   {"100元", 100},
      {"150元", 150}, {"-20", -20},
      {"+7", 7},      {"12.9", 12},
      {"-0.5", 0},    {"", 0},
      {"abc", 0},     {"元100", 0},
      {"0x1F", 0},    {"--5", 0},
      {"- 5", 0},     {" \t\r\n\v\f42 43", 42},
      {"007", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  }
}

TEST(TextToIntTest, ReadsFullWidthDigitsSignsAndBlanksAsAscii) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  // Full-width and ASCII digits mix within one number. A full-width period ends the number like an
  // ASCII one, and a full-width letter is not folded, so it reads as 0.
  const Case cases[] = {
      {"１００", 100},         {"１２３４５６７８９０", 1234567890},
      {"－２０", -20},         {"＋５", 5},
      {"\u3000\u3000８元", 8}, {"1２3", 123},
      {"１．５", 1},           {"Ａ1", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  }
}

TEST(TextToIntTest, ClampsNumbersBeyondThirtyTwoBits) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  // Values just past either end clamp the same as ones far beyond, with no wrap to the other sign.
  const Case cases[] = {
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999", INT32_MAX},
      {"-99999999999999999999999999", INT32_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  }
}

TEST(FullWidthFormsTest, FoldsOnlyDigitsSignsAndBlanksAndKeepsBrokenSequences) {
  // The ideographic space becomes an ASCII blank, and full-width digits and signs become ASCII.
  EXPECT_EQ(FoldFullWidthForms("２０２４－０５\u3000＋"), "2024-05 +");
  // Full-width letters and punctuation other than the signs stay as they are.
  EXPECT_EQ(FoldFullWidthForms("Ａ．／：年"), "Ａ．／：年");
  // A sequence cut short at the end of the text is copied, not read past.
  EXPECT_EQ(FoldFullWidthForms("5\xEF\xBC"), "5\xEF\xBC");
  // The lead bytes of a multi-byte sequence cut off at the end are copied unchanged.
  EXPECT_EQ(FoldFullWidthForms("\xE3\x80"), "\xE3\x80");
}

}  // namespace
}  // namespace tarnwick
