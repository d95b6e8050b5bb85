/*
 * Compares the project's code page 936 codec, AnsiToUtf8 and Utf8ToAnsi, with the system converter
 * in both directions. Cases where the system gives a private-use character, a replacement or no
 * single unit are skipped. The first test decodes the lone byte 0x80 and every two-byte code; the
 * second encodes every BMP unit from 0x80 up, skipping surrogates. Each test gathers all
 * mismatches into one list and requires more than 21000 compared codes, so a converter that maps
 * almost nothing cannot pass.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text_codec.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// The system's code page 936 converter is the reference for every character it maps
// outside the private use area. (It gives private-use characters to the codes where
// GB18030 has real ones; there we follow GB18030.)
constexpr UINT kCodePage936 = 936;

bool IsPrivateUse(wchar_t unit) {
  return unit >= 0xE000 && unit <= 0xF8FF;
}

std::wstring SystemDecode(std::string_view bytes) {
  // MB_ERR_INVALID_CHARS makes an invalid sequence return 0, which gives an empty string the
  // caller skips.
  wchar_t wide[4] = {};
  const int length = MultiByteToWideChar(kCodePage936, MB_ERR_INVALID_CHARS, bytes.data(),
                                         static_cast<int>(bytes.size()), wide, 4);
  return std::wstring(wide, length > 0 ? length : 0);
}

TEST(TextCodecCp936, BytesReadAsTheSystemConverterReadsThem) {
  std::vector<std::string> differing;
  // Two-byte codes take leads 0x81 to 0xFE and trails 0x40 to 0xFE without 0x7F: 126 times 190
  // gives 23940 pairs.
  std::vector<std::string> codes = {"\x80"};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) {
        codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
  }
  int compared = 0;
  for (const auto& code : codes) {
    const std::wstring expected = SystemDecode(code);
    // Skips codes the system rejects, decodes to more than one unit, or maps into the private use
    // area.
    if (expected.size() != 1 || IsPrivateUse(expected[0])) {
      continue;
    }
    ++compared;
    if (Widen(AnsiToUtf8(code)) != expected) {
      differing.push_back(testing::PrintToString(code));
    }
  }
  EXPECT_GT(compared, 21000);
  EXPECT_EQ(differing, std::vector<std::string>{});
}

TEST(TextCodecCp936, CharactersTheSystemConverterWritesGetTheSameBytes) {
  std::vector<int> differing;
  int compared = 0;
  for (int unit = 0x80; unit <= 0xFFFF; ++unit) {
    if ((unit >= 0xD800 && unit <= 0xDFFF) || IsPrivateUse(static_cast<wchar_t>(unit))) {
      continue;
    }
    const wchar_t wide[1] = {static_cast<wchar_t>(unit)};
    char bytes[8] = {};
    BOOL used_default = FALSE;
    // With WC_NO_BEST_FIT_CHARS, used_default flags units that the system would only approximate
    // or replace with its default character; those are skipped.
    const int length = WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, wide, 1, bytes,
                                           sizeof(bytes), nullptr, &used_default);
    if (length <= 0 || used_default) {
      continue;
    }
    ++compared;
    // Narrow gives the unit's UTF-8, which Utf8ToAnsi must turn into exactly the system's bytes.
    if (Utf8ToAnsi(Narrow(std::wstring_view(wide, 1))) != std::string(bytes, length)) {
      differing.push_back(unit);
    }
  }
  EXPECT_GT(compared, 21000);
  EXPECT_EQ(differing, std::vector<int>{});
}

}  // namespace
}  // namespace tarnwick
