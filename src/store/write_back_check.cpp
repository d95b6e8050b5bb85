#include "store/write_back_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "store/json_text_reader.h"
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

bool IsWhiteSpace(char c) {
  return kWhiteSpace.find(c) != std::string_view::npos;
}

// The index after the string token that starts with the quote at text[start].
std::size_t StringEnd(std::string_view text, std::size_t start) {
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return text.size();
}

// token: a JSON string, quotes included. The index in record_keys of the name it
// stands for; nullopt for another name.
std::optional<std::size_t> RecordKeyIndex(std::string_view token,
                                          std::span<const std::string_view> record_keys) {
  const auto index_of = [&](std::string_view name) -> std::optional<std::size_t> {
    const auto found = std::ranges::find(record_keys, name);
    if (found == record_keys.end()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(found - record_keys.begin());
  };
  if (token.find('\\') == std::string_view::npos) {
    return index_of(token.substr(1, token.size() - 2));
  }
  const auto name = ReadJsonText(token);
  if (!name || !name->is_string()) {
    return std::nullopt;
  }
  return index_of(name->get_ref<const std::string&>());
}

// Whether token, the name of a member of a record, is one of record_keys that the record
// has not named before (the document keeps one member of a name, with the last value);
// marks it named.
bool IsNewRecordKey(std::string_view token, std::span<const std::string_view> record_keys,
                    std::vector<bool>& named) {
  const auto index = RecordKeyIndex(token, record_keys);
  if (!index || named[*index]) {
    return false;
  }
  named[*index] = true;
  return true;
}

// Whether every element of the root array, of which utf8 is the valid JSON text, is an
// object whose members are named by record_keys, each name once, and hold no object or
// array. One pass over the text: walking the document by paths would cost a path lookup
// per member.
bool KeepsRecords(std::string_view utf8, std::span<const std::string_view> record_keys) {
  int depth = 0;  // 1 inside the root array, 2 inside a record
  bool at_key = false;
  std::vector<bool> named(record_keys.size());  // the names the current record has used
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '"') {
      const std::size_t end = StringEnd(utf8, i);
      if (depth == 1 || (at_key && !IsNewRecordKey(utf8.substr(i, end - i), record_keys, named))) {
        return false;
      }
      at_key = false;
      i = end - 1;
    } else if (c == '[' || c == '{') {
      if (depth != (c == '[' ? 0 : 1)) {
        return false;
      }
      at_key = c == '{';
      named.assign(named.size(), false);
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',') {
      at_key = depth == 2;
    } else if (depth == 1 && !IsWhiteSpace(c)) {
      return false;
    }
  }
  return true;
}

bool KeepsRoot(const JsonDocument& document, std::string_view utf8,
               std::span<const std::string_view> record_keys) {
  switch (document.TypeOf("")) {
    case JsonType::kArray:
      return KeepsRecords(utf8, record_keys);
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
