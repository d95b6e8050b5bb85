#include "base/full_width_forms.h"

namespace tarnwick {
namespace {

// UTF-8 of U+FF0B '＋', U+FF0D '－' and U+FF10..U+FF19 '０'..'９': EF BC 8B, EF BC 8D,
// EF BC 90..99. UTF-8 of U+3000, the ideographic space: E3 80 80.
char FoldedFullWidth(unsigned char last) {
  if (last == 0x8B) {
    return '+';
  }
  if (last == 0x8D) {
    return '-';
  }
  if (last >= 0x90 && last <= 0x99) {
    return static_cast<char>('0' + (last - 0x90));
  }
  return '\0';
}

}  // namespace

std::string FoldFullWidthForms(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::string_view rest = utf8.substr(i);
    if (rest.starts_with("\xE3\x80\x80")) {
      folded += ' ';
      i += 3;
      continue;
    }
    if (rest.size() >= 3 && rest.starts_with("\xEF\xBC")) {
      if (const char ascii = FoldedFullWidth(static_cast<unsigned char>(rest[2])); ascii != '\0') {
        folded += ascii;
        i += 3;
        continue;
      }
    }
    folded += utf8[i];
    ++i;
  }
  return folded;
}

}  // namespace tarnwick
