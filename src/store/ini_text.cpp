#include "store/ini_text.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "store/text_codec.h"

namespace tarnwick {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kNewLine = "\r\n";

struct Line {
  std::string_view text;    // without its line ending
  std::string_view ending;  // "\r\n", "\n", "\r", or empty for a last line without one
};

// The lines of text one after the other, each with its line ending.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes)
      : bytes_(bytes), next_return_(bytes.find('\r')), next_feed_(bytes.find('\n')) {}

  // The next line; nullopt after the last.
  std::optional<Line> Next() {
    if (start_ >= bytes_.size()) {
      return std::nullopt;
    }
    const std::size_t end = std::min(Upcoming('\r', next_return_), Upcoming('\n', next_feed_));
    if (end == std::string_view::npos) {
      const Line last{bytes_.substr(start_), {}};
      start_ = bytes_.size();
      return last;
    }
    std::size_t after = end + 1;
    if (bytes_[end] == '\r' && after < bytes_.size() && bytes_[after] == '\n') {
      ++after;
    }
    const Line line{bytes_.substr(start_, end - start_), bytes_.substr(end, after - end)};
    start_ = after;
    return line;
  }

 private:
  // The first c at or after the start of the line. It is searched for again only once
  // the lines have passed the one found last, so each search goes over every byte at
  // most once; two such searches for one byte are quicker than one for either byte.
  std::size_t Upcoming(char c, std::size_t& found) const {
    if (found < start_) {
      found = bytes_.find(c, start_);
    }
    return found;
  }

  std::string_view bytes_;
  std::size_t start_ = 0;
  std::size_t next_return_;  // the CR found last; npos when none is left
  std::size_t next_feed_;    // the LF found last; npos when none is left
};

// The last line of text, as LineReader would give it last; nullopt for an empty text.
std::optional<Line> LastLine(std::string_view bytes) {
  if (bytes.empty()) {
    return std::nullopt;
  }
  std::size_t ending = 0;
  if (bytes.ends_with("\r\n")) {
    ending = 2;
  } else if (bytes.ends_with('\r') || bytes.ends_with('\n')) {
    ending = 1;
  }
  const std::size_t text_end = bytes.size() - ending;
  const std::size_t before =
      text_end == 0 ? std::string_view::npos : bytes.find_last_of("\r\n", text_end - 1);
  const std::size_t text_start = before == std::string_view::npos ? 0 : before + 1;
  return Line{bytes.substr(text_start, text_end - text_start), bytes.substr(text_end)};
}

// Where part, a view into whole, starts in it.
std::size_t OffsetIn(std::string_view whole, std::string_view part) {
  return static_cast<std::size_t>(part.data() - whole.data());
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

bool IsAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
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
  // Appends the text of bytes to out.
  void AppendDecoded(std::string& out, std::string_view bytes) const {
    if (utf8_) {
      out += bytes;
    } else {
      AppendAnsiToUtf8(out, bytes);
    }
  }
  // The text of bytes as a view: of bytes themselves when decoding keeps them as they are (all
  // of them ASCII), else of their decoding put into scratch, which the next call reuses.
  std::string_view Decode(std::string_view bytes, std::string& scratch) const {
    if (utf8_ || std::ranges::all_of(bytes, [](char c) { return IsAscii(c); })) {
      return bytes;
    }
    scratch.clear();
    AppendAnsiToUtf8(scratch, bytes);
    return scratch;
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
        body(file_bytes.substr(has_bom ? kUtf8Bom.size() : 0)) {}

  bool has_bom;
  Encoding encoding;
  std::string_view body;
};

// The name of a section header "[name]". A "]" byte may be the second byte of a
// code-page-936 character, so the name ends at the first "]" of the decoded text. Such a
// byte always ends a character: the text is decoded one piece ending in a "]" byte at a
// time, up to the first that stays "]", and a line without one is not decoded at all.
std::optional<std::string_view> SectionName(std::string_view line, const Encoding& encoding,
                                            std::string& scratch) {
  const std::string_view trimmed = TrimBlanks(line);
  if (!trimmed.starts_with('[')) {
    return std::nullopt;
  }
  scratch.clear();
  std::size_t from = 1;
  for (std::size_t close = trimmed.find(']', from); close != std::string_view::npos;
       close = trimmed.find(']', from)) {
    encoding.AppendDecoded(scratch, trimmed.substr(from, close + 1 - from));
    if (scratch.ends_with(']')) {
      return TrimBlanks(std::string_view(scratch).substr(0, scratch.size() - 1));
    }
    from = close + 1;
  }
  return std::nullopt;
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
  std::optional<Line> entry;  // line of the key
  // Last non-blank line of the first matching section (its header when it is empty).
  std::optional<Line> section_end;
};

// Only the first section of a name counts, as with the private-profile functions: a
// later section of the same name is neither read nor written.
Location Locate(const FileText& file, std::string_view section, std::string_view key) {
  Location location;
  bool in_section = false;
  std::string scratch;
  LineReader lines(file.body);
  while (const auto line = lines.Next()) {
    if (const auto name = SectionName(line->text, file.encoding, scratch)) {
      if (in_section) {
        return location;
      }
      in_section = EqualIgnoringAsciiCase(*name, section);
      if (in_section) {
        location.section_end = line;
      }
      continue;
    }
    if (!in_section) {
      continue;
    }
    if (!TrimBlanks(line->text).empty()) {
      location.section_end = line;
    }
    const auto entry = ParseEntry(line->text);
    if (entry && EqualIgnoringAsciiCase(file.encoding.Decode(entry->key, scratch), key)) {
      location.entry = line;
      return location;
    }
  }
  return location;
}

// The text of a stored value as a read returns it.
std::string ValueText(std::string_view stored, const Encoding& encoding, std::size_t max_bytes) {
  return encoding.Decode(encoding.CutAtCharacter(Unquote(stored), max_bytes));
}

// Appends name with its ASCII letters in lower case.
void AppendFolded(std::string& out, std::string_view name) {
  const auto start = static_cast<std::ptrdiff_t>(out.size());
  out += name;
  std::transform(out.begin() + start, out.end(), out.begin() + start, AsciiLower);
}

// Appends body with the text of one of its lines replaced by entry_line.
void AppendReplacingLine(std::string& out, std::string_view body, const Line& line,
                         std::string_view entry_line) {
  const std::size_t start = OffsetIn(body, line.text);
  out += body.substr(0, start);
  out += entry_line;
  out += body.substr(start + line.text.size());
}

// Appends body with entry_line added after one of its lines.
void AppendAddingAfter(std::string& out, std::string_view body, const Line& line,
                       std::string_view entry_line) {
  const std::size_t text_end = OffsetIn(body, line.text) + line.text.size();
  out += body.substr(0, text_end);
  out += line.ending.empty() ? kNewLine : line.ending;
  out += entry_line;
  out += kNewLine;
  out += body.substr(text_end + line.ending.size());
}

// Appends body and then a new section of one entry, after a blank line when the body
// ends in text.
void AppendAddingSection(std::string& out, std::string_view body, std::string_view header,
                         std::string_view entry_line) {
  out += body;
  if (const auto last = LastLine(body)) {
    if (last->ending.empty()) {
      out += kNewLine;
    }
    if (!TrimBlanks(last->text).empty()) {
      out += kNewLine;
    }
  }
  out += header;
  out += kNewLine;
  out += entry_line;
  out += kNewLine;
}

// The bytes of the first section of the name, from the start of its header to the start
// of the next header (or the end); nullopt when there is no such section.
struct ByteRange {
  std::size_t start;
  std::size_t end;
};
std::optional<ByteRange> SectionBytes(const FileText& file, std::string_view section) {
  std::optional<ByteRange> range;
  std::string scratch;
  LineReader lines(file.body);
  while (const auto line = lines.Next()) {
    const auto name = SectionName(line->text, file.encoding, scratch);
    if (!name) {
      continue;
    }
    const std::size_t start = OffsetIn(file.body, line->text);
    if (range) {
      range->end = start;
      return range;
    }
    if (EqualIgnoringAsciiCase(*name, section)) {
      range = ByteRange{start, file.body.size()};
    }
  }
  return range;
}

// The file bytes with body[range] left out.
std::string WithoutBytes(const FileText& file, ByteRange range) {
  std::string out(file.has_bom ? kUtf8Bom : std::string_view{});
  out += file.body.substr(0, range.start);
  out += file.body.substr(range.end);
  return out;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view file_bytes, std::string_view section,
                                        std::string_view key, std::size_t max_bytes) {
  const FileText file(file_bytes);
  const Location location = Locate(file, section, key);
  if (!location.entry) {
    return std::nullopt;
  }
  return ValueText(ParseEntry(location.entry->text)->value, file.encoding, max_bytes);
}

IniIndex::IniIndex(std::string file_bytes) : bytes_(std::move(file_bytes)) {
  const FileText file(bytes_);
  utf8_ = file.has_bom;
  std::unordered_set<std::string> sections;  // names seen, so a later one of a name is skipped
  bool first_of_name = false;                // the section read is the first of its name
  std::string name;              // "<section>\n<key>" of the entry read; one buffer for all
  std::size_t section_size = 0;  // of "<section>\n"
  std::string scratch;
  LineReader lines(file.body);
  while (const auto line = lines.Next()) {
    if (const auto header = SectionName(line->text, file.encoding, scratch)) {
      name.clear();
      AppendFolded(name, *header);
      first_of_name = sections.insert(name).second;
      name += '\n';
      section_size = name.size();
      continue;
    }
    const auto entry = first_of_name ? ParseEntry(line->text) : std::nullopt;
    if (entry) {
      name.resize(section_size);
      AppendFolded(name, file.encoding.Decode(entry->key, scratch));
      const auto offset = static_cast<std::size_t>(entry->value.data() - bytes_.data());
      entries_.try_emplace(name, StoredValue{offset, entry->value.size()});
    }
  }
}

std::optional<std::string> IniIndex::Find(std::string_view section, std::string_view key,
                                          std::size_t max_bytes) const {
  // No name of a line holds a line break, so none is found by a name with one.
  if (section.find_first_of("\r\n") != std::string_view::npos ||
      key.find_first_of("\r\n") != std::string_view::npos) {
    return std::nullopt;
  }
  std::string name;
  AppendFolded(name, section);
  name += '\n';
  AppendFolded(name, key);
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    return std::nullopt;
  }
  const auto [offset, size] = found->second;
  return ValueText(std::string_view(bytes_).substr(offset, size), Encoding(utf8_), max_bytes);
}

std::string RemoveIniValue(std::string_view file_bytes, std::string_view section,
                           std::string_view key) {
  const FileText file(file_bytes);
  const Location location = Locate(file, section, key);
  if (!location.entry) {
    return std::string(file_bytes);
  }
  const std::size_t start = OffsetIn(file.body, location.entry->text);
  const std::size_t end = start + location.entry->text.size() + location.entry->ending.size();
  return WithoutBytes(file, ByteRange{start, end});
}

std::string RemoveIniSection(std::string_view file_bytes, std::string_view section) {
  const FileText file(file_bytes);
  const auto range = SectionBytes(file, section);
  return range ? WithoutBytes(file, *range) : std::string(file_bytes);
}

std::string SetIniValue(std::string_view file_bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
  const FileText file(file_bytes);
  const Location location = Locate(file, section, key);
  const Encoding& encoding = file.encoding;
  const std::string stored_key =
      location.entry ? std::string(ParseEntry(location.entry->text)->key) : encoding.Encode(key);
  const std::string entry_line = stored_key + "=" + encoding.Encode(value);

  std::string out(file.has_bom ? kUtf8Bom : std::string_view{});
  if (location.entry) {
    AppendReplacingLine(out, file.body, *location.entry, entry_line);
  } else if (location.section_end) {
    AppendAddingAfter(out, file.body, *location.section_end, entry_line);
  } else {
    AppendAddingSection(out, file.body, "[" + encoding.Encode(section) + "]", entry_line);
  }
  return out;
}

}  // namespace tarnwick
