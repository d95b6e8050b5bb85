/*
 * Copies the text with line breaks and tabs mapped to spaces, one space for each break.
 */
#include "ui/cell_text.h"

namespace tarnwick {

std::string OnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A CR LF pair gives one space, so "a\r\nb" becomes "a b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    }
    line += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  }
  return line;
}

}  // namespace tarnwick
