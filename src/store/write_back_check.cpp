#include "store/write_back_check.h"

#include <algorithm>
#include <string>

#include "store/record_operations.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

// The code page converter writes U+FFFD for bytes it cannot read; only then can the text
// differ from what the converter writes back.
bool KeepsCodePageText(const RegisterText& text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  return text.utf8.find(kReplacement) == std::string_view::npos ||
         Utf8ToAnsi(text.utf8) == text.ansi;
}

bool IsBlank(std::string_view utf8) {
  return utf8.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

// A text that is a JSON string is read a second time as JSON, so the file's own root
// was a string, which a save does not write back.
bool IsStringRoot(std::string_view utf8) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (utf8.starts_with(kByteOrderMark)) {
    utf8.remove_prefix(kByteOrderMark.size());
  }
  const std::size_t start = utf8.find_first_not_of(kWhiteSpace);
  return start != std::string_view::npos && utf8[start] == '"';
}

bool KeepsMember(const JsonDocument& document, std::size_t index, const std::string& name,
                 std::span<const std::string_view> record_keys) {
  if (std::ranges::find(record_keys, name) == record_keys.end()) {
    return false;
  }
  const JsonType type = document.TypeOf(RecordFieldPath(index, name));
  return type != JsonType::kObject && type != JsonType::kArray && type != JsonType::kOther;
}

bool KeepsRecord(const JsonDocument& document, std::size_t index,
                 std::span<const std::string_view> record_keys) {
  const std::string path = "[" + std::to_string(index) + "]";
  if (document.TypeOf(path) != JsonType::kObject) {
    return false;
  }
  return std::ranges::all_of(document.MemberNames(path), [&](const std::string& name) {
    return KeepsMember(document, index, name, record_keys);
  });
}

bool KeepsRoot(const JsonDocument& document, std::string_view utf8,
               std::span<const std::string_view> record_keys) {
  switch (document.TypeOf("")) {
    case JsonType::kArray:
      for (std::size_t i = 0, count = document.Count(""); i < count; ++i) {
        if (!KeepsRecord(document, i, record_keys)) {
          return false;
        }
      }
      return true;
    case JsonType::kObject:
      return document.MemberNames("").empty();
    case JsonType::kNone:
      return IsBlank(utf8);
    default:
      return false;
  }
}

}  // namespace

bool SaveKeepsEverything(const RegisterText& text, const JsonDocument& document,
                         const JsonParseError& parse,
                         std::span<const std::string_view> record_keys) {
  return !text.cut_at_zero && parse.number == kJsonNoError && !parse.altered &&
         KeepsCodePageText(text) && !IsStringRoot(text.utf8) &&
         KeepsRoot(document, text.utf8, record_keys);
}

}  // namespace tarnwick
