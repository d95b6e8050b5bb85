#include "store/ini_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kNewLine = "\r\n";

struct Line {
  std::string_view text;    // without its line ending
  std::string_view ending;  // "\r\n", "\n", "\r", or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({bytes.substr(start), {}});
      break;
    }
    std::size_t after = end + 1;
    if (bytes[end] == '\r' && after < bytes.size() && bytes[after] == '\n') {
      ++after;
    }
    lines.push_back({bytes.substr(start, end - start), bytes.substr(end, after - end)});
    start = after;
  }
  return lines;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Blanks, quotes, "=" and line breaks are never part of a multi-byte character in
// GB18030 or UTF-8, so they can be found in the raw bytes.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares UTF-8 texts, where every byte of a non-ASCII character is 0x80 or above.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Length of the GB18030 character starting at bytes[pos], at most what is left.
std::size_t AnsiCharacterLength(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t length = 1;
  if (lead > 0x80 && lead < 0xFF && pos + 1 < bytes.size()) {
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
  }
  return std::min(length, bytes.size() - pos);
}

class Encoding {
 public:
  explicit Encoding(bool utf8) : utf8_(utf8) {}

  std::string Decode(std::string_view bytes) const {
    return utf8_ ? std::string(bytes) : AnsiToUtf8(bytes);
  }
  std::string Encode(std::string_view utf8) const {
    return utf8_ ? std::string(utf8) : Utf8ToAnsi(utf8);
  }

  // The longest start of bytes of at most max_bytes that ends on a character boundary.
  std::string_view CutAtCharacter(std::string_view bytes, std::size_t max_bytes) const {
    if (bytes.size() <= max_bytes) {
      return bytes;
    }
    std::size_t cut = 0;
    if (utf8_) {
      cut = max_bytes;
      while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
        --cut;
      }
    } else {
      for (std::size_t next = 0; next <= max_bytes; next += AnsiCharacterLength(bytes, next)) {
        cut = next;
      }
    }
    return bytes.substr(0, cut);
  }

 private:
  bool utf8_;
};

// The file's encoding and its bytes after the byte-order mark.
struct FileText {
  explicit FileText(std::string_view file_bytes)
      : has_bom(file_bytes.starts_with(kUtf8Bom)),
        encoding(has_bom),
        body(file_bytes.substr(has_bom ? kUtf8Bom.size() : 0)),
        lines(SplitLines(body)) {}

  bool has_bom;
  Encoding encoding;
  std::string_view body;
  std::vector<Line> lines;
};

// The name of a section header "[name]", found in the decoded text because a byte of
// "[" or "]" may be the second byte of a code-page-936 character.
std::optional<std::string> SectionName(std::string_view line, const Encoding& encoding) {
  const std::string_view trimmed = TrimBlanks(line);
  if (!trimmed.starts_with('[')) {
    return std::nullopt;
  }
  const std::string text = encoding.Decode(trimmed.substr(1));
  const std::size_t close = text.find(']');
  if (close == std::string::npos) {
    return std::nullopt;
  }
  return std::string(TrimBlanks(std::string_view(text).substr(0, close)));
}

struct Entry {
  std::string_view key;    // raw bytes, trimmed
  std::string_view value;  // raw bytes, trimmed, still quoted
};

std::optional<Entry> ParseEntry(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
  }
  return Entry{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

struct Location {
  std::optional<std::size_t> entry;  // line of the key
  // Last non-blank line of the first matching section (its header when it is empty).
  std::optional<std::size_t> section_end;
};

// Only the first section of a name counts, as with the private-profile functions: a
// later section of the same name is neither read nor written.
Location Locate(const FileText& file, std::string_view section, std::string_view key) {
  Location location;
  bool in_section = false;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const std::string_view line = file.lines[i].text;
    if (const auto name = SectionName(line, file.encoding)) {
      if (in_section) {
        return location;
      }
      in_section = EqualIgnoringAsciiCase(*name, section);
      if (in_section) {
        location.section_end = i;
      }
      continue;
    }
    if (!in_section) {
      continue;
    }
    if (!TrimBlanks(line).empty()) {
      location.section_end = i;
    }
    const auto entry = ParseEntry(line);
    if (entry && EqualIgnoringAsciiCase(file.encoding.Decode(entry->key), key)) {
      location.entry = i;
      return location;
    }
  }
  return location;
}

// The text of a stored value as a read returns it.
std::string ValueText(std::string_view stored, const Encoding& encoding, std::size_t max_bytes) {
  return encoding.Decode(encoding.CutAtCharacter(Unquote(stored), max_bytes));
}

std::string FoldedAsciiCase(std::string_view name) {
  std::string folded(name);
  std::ranges::transform(folded, folded.begin(), AsciiLower);
  return folded;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view file_bytes, std::string_view section,
                                        std::string_view key, std::size_t max_bytes) {
  const FileText file(file_bytes);
  const Location location = Locate(file, section, key);
  if (!location.entry) {
    return std::nullopt;
  }
  return ValueText(ParseEntry(file.lines[*location.entry].text)->value, file.encoding, max_bytes);
}

IniIndex::IniIndex(std::string file_bytes) : bytes_(std::move(file_bytes)) {
  const FileText file(bytes_);
  utf8_ = file.has_bom;
  Keys* keys = nullptr;
  for (const Line& line : file.lines) {
    if (const auto name = SectionName(line.text, file.encoding)) {
      const auto [section, added] = sections_.try_emplace(FoldedAsciiCase(*name));
      keys = added ? &section->second : nullptr;
      continue;
    }
    const auto entry = keys != nullptr ? ParseEntry(line.text) : std::nullopt;
    if (entry) {
      const auto offset = static_cast<std::size_t>(entry->value.data() - bytes_.data());
      keys->try_emplace(FoldedAsciiCase(file.encoding.Decode(entry->key)),
                        StoredValue{offset, entry->value.size()});
    }
  }
}

std::optional<std::string> IniIndex::Find(std::string_view section, std::string_view key,
                                          std::size_t max_bytes) const {
  const auto found_section = sections_.find(FoldedAsciiCase(section));
  if (found_section == sections_.end()) {
    return std::nullopt;
  }
  const auto found_key = found_section->second.find(FoldedAsciiCase(key));
  if (found_key == found_section->second.end()) {
    return std::nullopt;
  }
  const auto [offset, size] = found_key->second;
  return ValueText(std::string_view(bytes_).substr(offset, size), Encoding(utf8_), max_bytes);
}

std::string SetIniValue(std::string_view file_bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
  const FileText file(file_bytes);
  const Location location = Locate(file, section, key);
  const Encoding& encoding = file.encoding;
  const std::string stored_key =
      location.entry ? std::string(ParseEntry(file.lines[*location.entry].text)->key)
                     : encoding.Encode(key);
  const std::string entry_line = stored_key + "=" + encoding.Encode(value);

  std::string out(file.has_bom ? kUtf8Bom : std::string_view{});
  if (!location.section_end) {
    out += file.body;
    if (!file.lines.empty() && file.lines.back().ending.empty()) {
      out += kNewLine;
    }
    if (!file.lines.empty() && !TrimBlanks(file.lines.back().text).empty()) {
      out += kNewLine;
    }
    out += "[" + encoding.Encode(section) + "]";
    out += kNewLine;
    out += entry_line;
    out += kNewLine;
    return out;
  }
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const Line& line = file.lines[i];
    out += (i == location.entry) ? std::string_view(entry_line) : line.text;
    if (!location.entry && i == location.section_end) {
      out += line.ending.empty() ? kNewLine : line.ending;
      out += entry_line;
      out += kNewLine;
    } else {
      out += line.ending;
    }
  }
  return out;
}

}  // namespace tarnwick
