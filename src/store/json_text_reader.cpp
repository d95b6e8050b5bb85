/*
 * Parses one JSON text into a JsonValue by recursive descent in the Reader class, whose state is a
 * byte position at_ into the text, an altered flag and the last Failure. ReadValue dispatches on
 * the next character to the object, array, string, literal and number readers. Each reader moves
 * at_ past what it consumed, and stops the whole read through Fail, which records the position.
 * ReadJsonText runs one Reader over the text and, when asked, has ErrorRecord turn the failure's
 * byte offset into a line, a column counted in characters and the text of that line.
 */
#include "store/json_text_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/utf8.h"

namespace tarnwick {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t kMostMembersReserved = 32;

struct Failure {
  JsonParseErrorNumber number = kJsonNoError;
  // Taken from at_ when Fail is called; ErrorRecord turns it into a line and a column.
  std::size_t offset = 0;  // byte offset into the text
  std::string description;
};

bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a number that is out of the range of a double is too large rather than too
// small: its leading digit and exponent put it above 1.
bool IsOverflow(std::string_view number) {
  // The decimal power of the first significant digit is added to the exponent. For "1e400" the
  // power is 0 and the exponent 400, so the number is too large. For "0.0001e-400" the point is at
  // 1 and the first significant digit at 5, so the power is -4 and the sum -404, too small. A
  // mantissa of zeros only is never too large.
  if (number.starts_with('-')) {
    number.remove_prefix(1);
  }
  const std::size_t exponent_at = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponent_at);
  std::int64_t exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view digits = number.substr(exponent_at + 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('-') || digits.starts_with('+')) {
      digits.remove_prefix(1);
    }
    for (const char digit : digits) {
      // The cap keeps a long run of exponent digits from overflowing int64.
      exponent = std::min<std::int64_t>(exponent * 10 + (digit - '0'), 1'000'000'000);
    }
    exponent = negative ? -exponent : exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first_significant = mantissa.find_first_of("123456789");
  if (first_significant == std::string_view::npos) {
    return false;
  }
  const auto significant = static_cast<std::int64_t>(first_significant);
  const auto point_at = static_cast<std::int64_t>(point);
  const std::int64_t power =
      significant < point_at ? point_at - significant - 1 : point_at - significant;
  return power + exponent > 0;
}

bool HasRepeatedNames(const JsonValue::object_t& members) {
  constexpr std::size_t kPairwiseLimit = 16;
  // Up to 16 members are compared pairwise, with no allocation; larger objects go through a set of
  // views into the names.
  if (members.size() <= kPairwiseLimit) {
    for (auto a = members.begin(); a != members.end(); ++a) {
      for (auto b = std::next(a); b != members.end(); ++b) {
        if (a->first == b->first) {
          return true;
        }
      }
    }
    return false;
  }
  std::unordered_set<std::string_view> names;
  names.reserve(members.size());
  for (const auto& member : members) {
    if (!names.insert(member.first).second) {
      return true;
    }
  }
  return false;
}

// Keeps the first place and the last value of every member name that occurs more than
// once, as assigning the members one after the other would.
void MergeRepeatedNames(JsonValue::object_t& members) {
  if (!HasRepeatedNames(members)) {
    return;
  }
  JsonValue::object_t unique;
  std::unordered_map<std::string_view, std::size_t> place;  // views into members' names
  // Example: a:1, b:2, a:3 becomes a:3, b:2. The map's views stay valid because the names in
  // members are left alone until the final move, and the map is not used after it.
  for (auto& [name, value] : members) {
    const auto [found, added] = place.try_emplace(name, unique.size());
    if (added) {
      unique.emplace_back(name, std::move(value));
    } else {
      (unique.begin() + static_cast<std::ptrdiff_t>(found->second))->second = std::move(value);
    }
  }
  members = std::move(unique);
}

// A strict reader of one JSON value (RFC 8259), with three allowances for texts that
// other tools write, each of which marks the result as altered: a number beyond the
// range of a double reads as null, a lone surrogate escape as U+FFFD, and bytes inside
// a string that are no UTF-8 as U+FFFD each.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The byte-order mark is skipped only at the very start. An empty or white-space-only text fails
  // with "unexpected end of text".
  std::optional<JsonValue> ReadDocument() {
    if (text_.starts_with(kUtf8ByteOrderMark)) {
      at_ = kUtf8ByteOrderMark.size();
    }
    JsonValue value;
    SkipWhiteSpace();
    if (!ReadValue(value, 0)) {
      return std::nullopt;
    }
    SkipWhiteSpace();
    if (at_ < text_.size()) {
      Fail("unexpected text after the value");
      return std::nullopt;
    }
    return value;
  }

  bool altered() const { return altered_; }
  const Failure& failure() const { return failure_; }

 private:
  // Fail always returns false, so callers can return it directly. It records the current at_, so
  // callers place at_ where the failure should point before calling it.
  bool Fail(std::string description, JsonParseErrorNumber number = kJsonSyntaxError) {
    failure_ = {number, at_, std::move(description)};
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // At the end Peek yields '\0', so callers also test AtEnd; that test also chooses between the
  // end-of-text message and the wrong-character message.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  void SkipWhiteSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++at_;
    }
  }

  bool Expect(char c, std::string_view what) {
    if (Peek() != c || AtEnd()) {
      return Fail(AtEnd() ? "unexpected end of text" : "expected " + std::string(what));
    }
    ++at_;
    return true;
  }

  // depth counts the arrays and objects that enclose the value; the root value has depth 0.
  bool ReadValue(JsonValue& out, std::size_t depth) {
    if (AtEnd()) {
      return Fail("unexpected end of text");
    }
    switch (Peek()) {
      case '{':
        return ReadObject(out, depth);
      case '[':
        return ReadArray(out, depth);
      case '"': {
        std::string text;
        if (!ReadString(text)) {
          return false;
        }
        out = std::move(text);
        return true;
      }
      // The value is set before the word is checked; on a mismatch the whole read fails, so it is
      // never seen. Text after the word, as in "trueX", is left for the caller to reject.
      case 't':
        out = true;
        return ReadLiteral("true");
      case 'f':
        out = false;
        return ReadLiteral("false");
      case 'n':
        out = nullptr;
        return ReadLiteral("null");
      default:
        if (Peek() == '-' || IsDigit(Peek())) {
          return ReadNumber(out);
        }
        return Fail("unexpected character");
    }
  }

  bool ReadLiteral(std::string_view word) {
    for (const char c : word) {
      if (Peek() != c || AtEnd()) {
        return Fail("invalid literal");
      }
      ++at_;
    }
    return true;
  }

  bool OpenContainer(std::size_t depth) {
    // A container at depth kMaxJsonNesting - 1 is still read; one level more fails with
    // kJsonTooDeep. at_ has not moved yet, so the failure points at its opening bracket.
    if (depth >= kMaxJsonNesting) {
      return Fail("arrays and objects are nested more than " + std::to_string(kMaxJsonNesting) +
                      " levels deep",
                  kJsonTooDeep);
    }
    ++at_;
    SkipWhiteSpace();
    return true;
  }

  bool ReadArray(JsonValue& out, std::size_t depth) {
    if (!OpenContainer(depth)) {
      return false;
    }
    out = JsonValue::array();
    auto& elements = out.get_ref<JsonValue::array_t&>();
    if (Peek() == ']' && !AtEnd()) {
      ++at_;
      return true;
    }
    while (true) {
      // Each element is added first and then read in place. A trailing comma, as in "[1,]", fails
      // in ReadValue with "unexpected character".
      elements.emplace_back();
      if (!ReadValue(elements.back(), depth + 1)) {
        return false;
      }
      SkipWhiteSpace();
      if (Peek() == ',' && !AtEnd()) {
        ++at_;
        SkipWhiteSpace();
        continue;
      }
      return Expect(']', "',' or ']'");
    }
  }

  bool ReadObject(JsonValue& out, std::size_t depth) {
    if (!OpenContainer(depth)) {
      return false;
    }
    out = JsonValue::object();
    auto& members = out.get_ref<JsonValue::object_t&>();
    // Records of a register have the same members: room for as many as the last object
    // had spares the growing steps of each.
    members.reserve(std::min(last_member_count_, kMostMembersReserved));
    if (Peek() == '}' && !AtEnd()) {
      ++at_;
      return true;
    }
    while (true) {
      // A trailing comma, as in {"a":1,}, fails here with "expected a member name".
      if (Peek() != '"' || AtEnd()) {
        return Fail(AtEnd() ? "unexpected end of text" : "expected a member name");
      }
      std::string name;
      if (!ReadString(name)) {
        return false;
      }
      SkipWhiteSpace();
      if (!Expect(':', "':'")) {
        return false;
      }
      SkipWhiteSpace();
      // The members are appended as read; names read twice are merged once at the end,
      // so that a large object costs no search per member.
      members.emplace_back(std::move(name), nullptr);
      if (!ReadValue(members.back().second, depth + 1)) {
        return false;
      }
      SkipWhiteSpace();
      if (Peek() == ',' && !AtEnd()) {
        ++at_;
        SkipWhiteSpace();
        continue;
      }
      if (!Expect('}', "',' or '}'")) {
        return false;
      }
      // Merging runs once the object closes. last_member_count_ then holds the merged size of the
      // most recently closed object, nested objects included.
      MergeRepeatedNames(members);
      last_member_count_ = members.size();
      return true;
    }
  }

  // Exactly four hex digits of either case are read, so value is at most 0xFFFF. A bad digit fails
  // at its own offset.
  bool ReadHexDigits(char32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit = 0;
      if (IsDigit(c)) {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return Fail(AtEnd() ? "unexpected end of text" : "invalid \\u escape");
      }
      value = value * 16 + static_cast<char32_t>(digit);
      ++at_;
    }
    return true;
  }

  // After "\u": one character, or a pair of surrogate escapes for one character.
  bool ReadUnicodeEscape(std::string& out) {
    char32_t first = 0;
    if (!ReadHexDigits(first)) {
      return false;
    }
    if (IsHighSurrogate(first) && text_.substr(at_).starts_with("\\u")) {
      const std::size_t second_at = at_;
      at_ += 2;
      char32_t second = 0;
      // Bad hex digits in the second escape fail the whole read; at_ is not rewound.
      if (!ReadHexDigits(second)) {
        return false;
      }
      if (IsLowSurrogate(second)) {
        AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        return true;
      }
      at_ = second_at;
    }
    if (IsHighSurrogate(first) || IsLowSurrogate(first)) {
      out += kReplacementBytes;
      altered_ = true;
      return true;
    }
    AppendUtf8(out, first);
    return true;
  }

  bool ReadEscape(std::string& out) {
    ++at_;  // the backslash
    const char c = Peek();
    if (AtEnd()) {
      return Fail("unexpected end of text");
    }
    ++at_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return ReadUnicodeEscape(out);
      default:
        // Steps back so the failure points at the character after the backslash.
        --at_;
        return Fail("invalid escape");
    }
  }

  // Moves past the characters of a string that stand for themselves, up to a quote, a
  // backslash, a control character or a byte that starts no UTF-8 sequence.
  void SkipPlainCharacters() {
    while (!AtEnd()) {
      const auto byte = static_cast<unsigned char>(text_[at_]);
      if (byte == '"' || byte == '\\' || byte < 0x20) {
        return;
      }
      if (byte < 0x80) {
        ++at_;
        continue;
      }
      // A length of 0 stops the run and leaves the byte for ReadString to replace.
      const std::size_t length = WellFormedUtf8Length(text_.substr(at_));
      if (length == 0) {
        return;
      }
      at_ += length;
    }
  }

  bool ReadString(std::string& out) {
    ++at_;  // the opening quote
    while (true) {
      const std::size_t run_start = at_;
      SkipPlainCharacters();
      out.append(text_.substr(run_start, at_ - run_start));
      if (AtEnd()) {
        return Fail("unexpected end of text inside a string");
      }
      const auto byte = static_cast<unsigned char>(text_[at_]);
      if (byte == '"') {
        ++at_;
        return true;
      }
      if (byte == '\\') {
        if (!ReadEscape(out)) {
          return false;
        }
      } else if (byte < 0x20) {
        return Fail("control character inside a string");
      } else {
        // One U+FFFD per byte, moving one byte on, so each byte of a broken sequence is replaced
        // separately.
        out += kReplacementBytes;
        altered_ = true;
        ++at_;
      }
    }
  }

  std::size_t SkipDigits() {
    const std::size_t start = at_;
    while (!AtEnd() && IsDigit(Peek())) {
      ++at_;
    }
    return at_ - start;
  }

  bool ReadNumber(JsonValue& out) {
    const std::size_t start = at_;
    const bool negative = Peek() == '-';
    if (negative) {
      ++at_;
    }
    // A leading 0 is taken alone: "01" reads 0 and leaves "1" for the caller to reject. "-", "1."
    // and "1e" fail for lack of digits.
    if (Peek() == '0' && !AtEnd()) {
      ++at_;
    } else if (SkipDigits() == 0) {
      return Fail(AtEnd() ? "unexpected end of text" : "invalid number");
    }
    bool integer = true;
    if (Peek() == '.' && !AtEnd()) {
      ++at_;
      integer = false;
      if (SkipDigits() == 0) {
        return Fail(AtEnd() ? "unexpected end of text" : "invalid number");
      }
    }
    if ((Peek() == 'e' || Peek() == 'E') && !AtEnd()) {
      ++at_;
      integer = false;
      if ((Peek() == '+' || Peek() == '-') && !AtEnd()) {
        ++at_;
      }
      if (SkipDigits() == 0) {
        return Fail(AtEnd() ? "unexpected end of text" : "invalid number");
      }
    }
    const std::string_view number = text_.substr(start, at_ - start);
    const char* first = number.data();
    const char* last = number.data() + number.size();
    // An integer outside int64 (when negative) or uint64 (otherwise) falls through to double:
    // "18446744073709551616" reads as 1.8446744073709552e19.
    if (integer) {
      // Integers keep every digit while they fit 64 bits, as the text form writes them.
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc{}) {
          out = value;
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc{}) {
          out = value;
          return true;
        }
      }
    }
    double value = 0;
    // The grammar was checked above, so from_chars fails here only on a result out of range.
    // Overflow reads as null and marks the result altered. Underflow reads as zero with the
    // number's sign and is not marked.
    if (std::from_chars(first, last, value).ec == std::errc{}) {
      out = value;
    } else if (IsOverflow(number)) {
      out = nullptr;
      altered_ = true;
    } else {
      out = negative ? -0.0 : 0.0;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool altered_ = false;
  std::size_t last_member_count_ = 0;
  Failure failure_;
};

std::int32_t ClampToInt32(std::size_t n) {
  return static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX));
}

JsonParseError ErrorRecord(std::string_view text, const Failure& failure) {
  // Example: for a text of "{", a line break, then "  "é": x}" failing at x, the line is 2. The
  // head before x holds 7 characters, é being two bytes but one character, so the column is 8. A
  // trailing '\r' is cut from the line text of CRLF files.
  const std::size_t offset = std::min(failure.offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t last_break = before.rfind('\n');
  const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
  std::size_t line_end = text.find('\n', line_start);
  if (line_end == std::string_view::npos) {
    line_end = text.size();
  }
  std::string_view line = text.substr(line_start, line_end - line_start);
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  const std::string_view head = before.substr(line_start);
  JsonParseError error;
  error.number = failure.number;
  error.source = "JsonDocument";
  error.description = failure.description;
  error.text = std::string(line);
  error.line = ClampToInt32(1 + std::count(before.begin(), before.end(), '\n'));
  // A byte-order mark at the start counts as one character in a column on the first line.
  error.column = ClampToInt32(1 + std::count_if(head.begin(), head.end(), [](char c) {
                                // A character's first byte: not 10xxxxxx.
                                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                              }));
  return error;
}

}  // namespace

std::optional<JsonValue> ReadJsonText(std::string_view text, JsonParseError* error) {
  Reader reader(text);
  std::optional<JsonValue> value = reader.ReadDocument();
  // On success the record is reset to its defaults, but altered is copied in both cases, so a
  // failed read still tells whether something was altered before the failure.
  if (error != nullptr) {
    *error = value ? JsonParseError{} : ErrorRecord(text, reader.failure());
    error->altered = reader.altered();
  }
  return value;
}

}  // namespace tarnwick
