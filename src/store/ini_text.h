// Lookups and edits of INI text. They work on the file's own bytes so that every line
// an edit does not touch is written back exactly as it was read, line ending included.
//
// The bytes are code page 936 (read as GB18030), or UTF-8 when they start with a UTF-8
// byte-order mark. Names and values passed in and returned are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnwick {

// The value of key in section. Section and key names are compared without regard to
// ASCII letter case and without the blanks around them. Only the first section of a
// name is read, and the first matching key in it wins. Lines without "=" and lines
// before the first section are not entries.
// The value loses its surrounding blanks and one pair of matching quotes (single or
// double), and is cut to at most max_bytes bytes of the file's encoding, never inside
// a character. nullopt when the section or key is missing.
std::optional<std::string> FindIniValue(std::string_view file_bytes, std::string_view section,
                                        std::string_view key, std::size_t max_bytes);

// The file bytes with key set to value in section: the line of the key found by
// FindIniValue is rewritten with the key's spelling as stored; a missing key is added
// after the last line of the first matching section; a missing section is added at the
// end of the file. New lines end in CR LF; all other lines are kept.
std::string SetIniValue(std::string_view file_bytes, std::string_view section, std::string_view key,
                        std::string_view value);

// The file bytes without the line of key in section, the one FindIniValue reads; the bytes
// unchanged when there is none.
std::string RemoveIniValue(std::string_view file_bytes, std::string_view section,
                           std::string_view key);

// The file bytes without the first section of the name: its header and every line up to
// the next section header. The bytes unchanged when there is none.
std::string RemoveIniSection(std::string_view file_bytes, std::string_view section);

// The entries of INI text, indexed once for many lookups: Find gives what FindIniValue
// gives on the same bytes, without going through them again.
class IniIndex {
 public:
  explicit IniIndex(std::string file_bytes);

  std::optional<std::string> Find(std::string_view section, std::string_view key,
                                  std::size_t max_bytes) const;

 private:
  struct StoredValue {
    std::size_t offset;  // into bytes_: trimmed, still quoted
    std::size_t size;
  };
  std::string bytes_;
  bool utf8_ = false;
  // The entries of the first section of each name, by "<section>\n<key>" with ASCII
  // letters in lower case: a name read from a line holds no line break.
  std::unordered_map<std::string, StoredValue> entries_;
};

}  // namespace tarnwick
