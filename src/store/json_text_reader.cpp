#include "store/json_text_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

struct Failure {
  JsonParseErrorNumber number = kJsonNoError;
  std::size_t offset = 0;  // byte offset into the text
  std::string description;
};

// Builds the value from the reader's events and refuses nesting beyond the limit.
class ValueBuilder {
 public:
  using number_integer_t = JsonValue::number_integer_t;
  using number_unsigned_t = JsonValue::number_unsigned_t;
  using number_float_t = JsonValue::number_float_t;
  using string_t = JsonValue::string_t;
  using binary_t = JsonValue::binary_t;

  explicit ValueBuilder(JsonValue& root) : root_(root) {}

  bool null() { return Add(nullptr) != nullptr; }
  bool boolean(bool value) { return Add(value) != nullptr; }
  bool number_integer(number_integer_t value) { return Add(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) { return Add(value) != nullptr; }
  bool number_float(number_float_t value, const string_t&) { return Add(value) != nullptr; }
  bool string(string_t& value) { return Add(std::move(value)) != nullptr; }
  bool binary(binary_t& value) { return Add(JsonValue::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) { return Open(JsonValue::object()); }
  bool key(string_t& name) {
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const JsonValue::exception& error) {
    failure_ = {kJsonSyntaxError, position > 0 ? position - 1 : 0, Describe(error.what())};
    return false;
  }

  bool too_deep() const { return too_deep_; }
  const Failure& failure() const { return failure_; }

 private:
  // The message without its "[json.exception...] parse error at line l, column c: "
  // prefix: line and column are reported in fields of their own.
  static std::string Describe(std::string_view message) {
    if (const auto end = message.find("] "); end != std::string_view::npos) {
      message.remove_prefix(end + 2);
    }
    if (message.starts_with("parse error")) {
      if (const auto end = message.find(": "); end != std::string_view::npos) {
        message.remove_prefix(end + 2);
      }
    }
    return std::string(message);
  }

  JsonValue* Add(JsonValue value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    JsonValue& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  bool Open(JsonValue container) {
    if (open_.size() >= kMaxJsonNesting) {
      too_deep_ = true;
      return false;
    }
    open_.push_back(Add(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  JsonValue& root_;
  std::vector<JsonValue*> open_;
  JsonValue* member_ = nullptr;
  bool too_deep_ = false;
  Failure failure_;
};

// Offset of the first "[" or "{" that opens one level more than the limit.
std::size_t ExcessNestingOffset(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) {
        return i;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::int32_t ClampToInt32(std::size_t n) {
  return static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX));
}

JsonParseError ErrorRecord(std::string_view text, const Failure& failure) {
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
  error.column = ClampToInt32(
      1 + std::count_if(head.begin(), head.end(), [](char c) { return !IsContinuationByte(c); }));
  return error;
}

}  // namespace

std::optional<JsonValue> ReadJsonText(std::string_view text, JsonParseError* error) {
  JsonValue value;
  ValueBuilder builder(value);
  if (JsonValue::sax_parse(text.begin(), text.end(), &builder)) {
    return value;
  }
  if (error != nullptr) {
    Failure failure = builder.failure();
    if (builder.too_deep()) {
      failure = {kJsonTooDeep, ExcessNestingOffset(text),
                 "arrays and objects are nested more than " + std::to_string(kMaxJsonNesting) +
                     " levels deep"};
    }
    *error = ErrorRecord(text, failure);
  }
  return std::nullopt;
}

}  // namespace tarnwick
