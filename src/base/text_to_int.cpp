/*
 * Folds full-width forms first, then scans blanks, one sign and digits into a 64-bit magnitude
 * that stops growing at the limit, and clamps the result to 32 bits.
 */
#include "base/text_to_int.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/full_width_forms.h"

namespace tarnwick {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::int32_t TextToInt(std::string_view utf8) {
  const std::string text = FoldFullWidthForms(utf8);
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The magnitude saturates one past INT32_MAX, which covers INT32_MIN as well.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Once at 2147483648 the magnitude stays there, so "99999999999" cannot overflow and ends as
    // INT32_MAX after the clamp.
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
  }
  // A magnitude of 2147483648 with a minus sign is exactly INT32_MIN; without one the clamp gives
  // INT32_MAX.
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tarnwick
