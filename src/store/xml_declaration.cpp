/*
 * Looks for the encoding pseudo-attribute in a leading XML declaration. EncodingValue only finds
 * where its value lies. When the value, lower-cased by LowerAscii, is one of four Chinese encoding
 * names, ChineseXmlAsUtf8 rebuilds the document: the bytes before the value are kept, the value
 * becomes UTF-8, and everything after it goes through AnsiToUtf8.
 */
#include "store/xml_declaration.h"

#include <algorithm>
#include <array>

#include "base/ascii_text.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

// A declaration longer than this is no declaration this reader looks into.
constexpr std::size_t kMostDeclarationBytes = 1024;

bool IsXmlBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsXmlBlank(text[at])) {
    ++at;
  }
  return at;
}

// Where the value of the declaration's encoding lies: its first byte and its length.
struct ValuePlace {
  std::size_t start = 0;
  std::size_t size = 0;
};

std::optional<ValuePlace> EncodingValue(std::string_view bytes) {
  static constexpr std::string_view kStart = "<?xml";
  if (!bytes.starts_with(kStart) || bytes.size() <= kStart.size() ||
      !IsXmlBlank(bytes[kStart.size()])) {
    return std::nullopt;
  }
  // Only the first kMostDeclarationBytes bytes are searched for the closing ?>, so a declaration
  // that ends later counts as none.
  const std::string_view head = bytes.substr(0, kMostDeclarationBytes);
  const std::size_t end = head.find("?>");
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view declaration = head.substr(0, end);
  static constexpr std::string_view kName = "encoding";
  const std::size_t name = declaration.find(kName);
  // The declaration begins with <?xml, so name is at least 5 and name - 1 stays in range. Only the
  // first match is tried, and one that no blank precedes gives nullopt.
  if (name == std::string_view::npos || !IsXmlBlank(declaration[name - 1])) {
    return std::nullopt;
  }
  std::size_t at = SkipBlanks(declaration, name + kName.size());
  if (at >= declaration.size() || declaration[at] != '=') {
    return std::nullopt;
  }
  at = SkipBlanks(declaration, at + 1);
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
    return std::nullopt;
  }
  // The value ends at the next copy of its own quote: for encoding='gbk', start is the byte after
  // the quote and size is 3.
  const std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  return ValuePlace{at + 1, close - at - 1};
}

bool IsChineseEncoding(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kNames = {"gbk", "gb2312", "gb18030", "cp936"};
  return std::ranges::find(kNames, LowerAscii(name)) != kNames.end();
}

}  // namespace

std::optional<std::string> ChineseXmlAsUtf8(std::string_view bytes) {
  const std::optional<ValuePlace> value = EncodingValue(bytes);
  if (!value || !IsChineseEncoding(bytes.substr(value->start, value->size))) {
    return std::nullopt;
  }
  return std::string(bytes.substr(0, value->start)) + "UTF-8" +
         AnsiToUtf8(bytes.substr(value->start + value->size));
}

}  // namespace tarnwick
