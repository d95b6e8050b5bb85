/*
 * Checks that Widen and Narrow round-trip UTF-8 text with Chinese, a supplementary-plane character
 * and CR LF, and that empty text stays empty.
 */
#include <gtest/gtest.h>

#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

TEST(WideText, ChineseAndSupplementaryCharactersRoundTrip) {
  const std::string text = "远程桌面 \xF0\x9F\x98\x80 a\r\nb";
  EXPECT_EQ(Widen(text), std::wstring(L"远程桌面 \U0001F600 a\r\nb"));
  EXPECT_EQ(Narrow(Widen(text)), text);
  EXPECT_EQ(Widen(""), L"");
}

}  // namespace
}  // namespace tarnwick
