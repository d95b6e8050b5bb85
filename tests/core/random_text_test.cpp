/*
 * Tests RandomText's length rules and how the class mask picks its alphabets. The cases pair bit 1
 * with digits, 2 with lowercase, 4 with uppercase and 8 with printable punctuation. Bits above
 * these are ignored: 18 acts as 2. A mask with none of the four bits left, such as 0 or 16, falls
 * back to digits.
 */
#include "store/random_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

const std::string kDigits = "0123456789";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Every printable ASCII code from 32 (space) to 126 that is not a letter or digit: 95 codes minus
// 62 gives 33.
std::string Punctuation() {
  std::string characters;
  for (int code = 32; code < 127; ++code) {
    const bool letter_or_digit = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
                                 (code >= 'A' && code <= 'Z');
    if (!letter_or_digit) {
      characters.push_back(static_cast<char>(code));
    }
  }
  return characters;
}

struct ClassCase {
  int classes;
  std::string alphabet;
};

// Long enough that a character of the alphabet that is never drawn would show.
TEST(RandomTextTest, DrawsFromExactlyTheChosenClasses) {
  const ClassCase cases[] = {
      {1, kDigits},          {2, kLower},
      {3, kDigits + kLower}, {4, kUpper},
      {8, Punctuation()},    {15, kDigits + kLower + kUpper + Punctuation()},
      {0, kDigits},          {16, kDigits},
      {16 + 2, kLower},      {-1, kDigits + kLower + kUpper + Punctuation()},
  };
  for (const auto& [classes, alphabet] : cases) {
    SCOPED_TRACE(classes);
    // 5000 draws make it all but certain that each character of a 95-character alphabet shows up
    // at least once.
    const std::string text = RandomText(5000, classes);
    ASSERT_EQ(text.size(), 5000u);
    // Both directions: nothing outside the alphabet, and every character of it drawn at least
    // once.
    EXPECT_EQ(text.find_first_not_of(alphabet), std::string::npos);
    for (const char c : alphabet) {
      EXPECT_NE(text.find(c), std::string::npos) << "never drawn: '" << c << "'";
    }
  }
  EXPECT_EQ(Punctuation().size(), 33u);
}

TEST(RandomTextTest, LengthAndFreshness) {
  // Zero and negative lengths both give an empty text.
  EXPECT_EQ(RandomText(0, 3), "");
  EXPECT_EQ(RandomText(-5, 3), "");
  EXPECT_EQ(RandomText(1, 3).size(), 1u);
  // Two 40-character draws should differ; an equal pair would mean the generator repeats itself.
  EXPECT_NE(RandomText(40, 3), RandomText(40, 3));
}

}  // namespace
}  // namespace tarnwick
