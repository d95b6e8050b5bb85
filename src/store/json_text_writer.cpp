#include "store/json_text_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/utf8.h"

namespace tarnwick {
namespace {

// Characters written as \u00xx escapes besides the control characters that have a
// short escape: invisible and format characters, so that none of them hides in a file.
constexpr std::array<std::pair<char32_t, char32_t>, 11> kUnicodeEscaped = {{
    {0x0000, 0x001F},
    {0x007F, 0x009F},
    {0x00AD, 0x00AD},
    {0x0600, 0x0604},
    {0x070F, 0x070F},
    {0x17B4, 0x17B5},
    {0x200C, 0x200F},
    {0x2028, 0x202F},
    {0x2060, 0x206F},
    {0xFEFF, 0xFEFF},
    {0xFFF0, 0xFFFF},
}};

bool IsUnicodeEscaped(char32_t c) {
  for (const auto& [first, last] : kUnicodeEscaped) {
    if (c >= first && c <= last) {
      return true;
    }
  }
  return false;
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHexDigits[(c >> shift) & 0xF];
  }
}

std::string_view ShortEscape(char32_t c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      return {};
  }
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const DecodedCharacter decoded = DecodeUtf8(text.substr(at));
    const char32_t c = decoded.code_point;
    if (const std::string_view escape = ShortEscape(c); !escape.empty()) {
      out += escape;
    } else if (IsUnicodeEscaped(c)) {
      AppendUnicodeEscape(out, c);
    } else {
      out += text.substr(at, decoded.length);
    }
    at += decoded.length;
  }
  out += '"';
}

template <typename Number>
std::string ToChars(Number number) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return std::string(buffer.data(), result.ptr);
}

void AppendValue(std::string& out, const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, member] : value.items()) {
        if (!first) {
          out += ',';
        }
        first = false;
        AppendString(out, name);
        out += ':';
        AppendValue(out, member);
      }
      out += '}';
      return;
    }
    case JsonValue::value_t::array: {
      out += '[';
      bool first = true;
      for (const JsonValue& element : value) {
        if (!first) {
          out += ',';
        }
        first = false;
        AppendValue(out, element);
      }
      out += ']';
      return;
    }
    case JsonValue::value_t::string:
      AppendString(out, value.get_ref<const std::string&>());
      return;
    case JsonValue::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float: {
      const std::string number = NumberText(value);
      out += number.empty() ? "null" : number;
      return;
    }
    default:
      out += "null";
      return;
  }
}

}  // namespace

std::string JsonText(const JsonValue& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

std::string NumberText(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::number_integer:
      return ToChars(value.get<std::int64_t>());
    case JsonValue::value_t::number_unsigned:
      return ToChars(value.get<std::uint64_t>());
    case JsonValue::value_t::number_float: {
      const double number = value.get<double>();
      if (!std::isfinite(number)) {
        return {};
      }
      // Negative zero reads back as the integer 0 anyway.
      return ToChars(number == 0 ? 0.0 : number);
    }
    default:
      return {};
  }
}

}  // namespace tarnwick
