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

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the run at the start of text that is written as it is without decoding
// it: printable ASCII other than the quote and the backslash, and the well-formed
// three-byte sequences of U+3000 to U+CFFF and U+E000 to U+EFFF (the CJK characters among
// them), none of which is escaped.
std::size_t VerbatimRunLength(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F || lead == '"' || lead == '\\') {
        break;
      }
      ++at;
    } else if (lead >= 0xE3 && lead <= 0xEE && lead != 0xED && text.size() - at >= 3 &&
               IsContinuation(text[at + 1]) && IsContinuation(text[at + 2])) {
      at += 3;
    } else {
      break;
    }
  }
  return at;
}

// Runs that need no escape are copied whole; every other character is decoded to see
// whether it is escaped.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t verbatim = VerbatimRunLength(text.substr(at));
    out.append(text.substr(at, verbatim));
    at += verbatim;
    if (at == text.size()) {
      break;
    }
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

// The shortest digits that read back as the number, laid out as script engines write
// numbers: plain decimal up to 21 digits before the point and 6 zeros after it, the
// exponent form beyond ("1e+21", "1.5e-7").
std::string DoubleText(double number) {
  if (number == 0) {
    return "0";  // negative zero too
  }
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                    std::chars_format::scientific);
  std::string_view scientific(buffer.data(), result.ptr);  // [-]d[.ddd]e(+|-)dd
  std::string out;
  if (scientific.starts_with('-')) {
    out += '-';
    scientific.remove_prefix(1);
  }
  const std::size_t e = scientific.find('e');
  std::string digits(scientific.substr(0, e));
  std::erase(digits, '.');
  int exponent = 0;
  const std::string_view exponent_text = scientific.substr(e + 1);
  std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), exponent);
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // the number is 0.digits times 10 to the n
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += std::string_view(digits).substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += std::string_view(digits).substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits.front();
    if (k > 1) {
      out += '.';
      out += std::string_view(digits).substr(1);
    }
    out += n - 1 < 0 ? "e-" : "e+";
    out += std::to_string(n - 1 < 0 ? 1 - n : n - 1);
  }
  return out;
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

void AppendJsonText(std::string& out, const JsonValue& value) {
  AppendValue(out, value);
}

std::string NumberText(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::number_integer:
      return ToChars(value.get<std::int64_t>());
    case JsonValue::value_t::number_unsigned:
      return ToChars(value.get<std::uint64_t>());
    case JsonValue::value_t::number_float: {
      const double number = value.get<double>();
      return std::isfinite(number) ? DoubleText(number) : std::string();
    }
    default:
      return {};
  }
}

}  // namespace tarnwick
