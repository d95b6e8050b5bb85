/*
 * Keeps a JSON root inside a Content object held through a shared_ptr, so plain copies duplicate
 * the Content while Share() hands out the same pointer and every handle sees the other's edits.
 * Each public method first resolves its path with ResolveJsonPath. Reads then go through
 * FindJsonValue, which needs an existing value; writes go through JsonValueSlot, which may create
 * the last step. Incoming texts become values through ReadJsonText or as plain strings
 * (MakeValue), and outgoing ones come from JsonText or PlainText. Moves give the source a fresh
 * Content, so content_ is never null and no method checks it.
 */
#include "store/json_document.h"

#include <charconv>
#include <optional>
#include <utility>

#include "store/json_path.h"
#include "store/json_text_reader.h"
#include "store/json_text_writer.h"
#include "store/json_value.h"

namespace tarnwick {

// The shared state of every handle made by Share(). The root starts as the empty object, which is
// what a default-constructed document promises.
struct JsonDocument::Content {
  JsonValue root = JsonValue::object();
};

namespace {

// True for the empty text too, since find_first_not_of then returns npos. The set is the four
// blanks JSON allows between tokens.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The form used for loading files: nothing for a blank text, and a JSON string's
// content read once more.
std::optional<JsonValue> ReadFileText(std::string_view text, JsonParseError& error) {
  // Reset first, so that the early return for a blank text does not pass back a failure left over
  // from an earlier call.
  error = {};
  if (IsBlank(text)) {
    return std::nullopt;
  }
  std::optional<JsonValue> value = ReadJsonText(text, &error);
  // A failed read (nullopt) and any non-string value are returned as they are; only a string gets
  // the second reading.
  if (!value || !value->is_string()) {
    return value;
  }
  const std::string content = value->get<std::string>();
  if (IsBlank(content)) {
    return std::nullopt;
  }
  // The second ReadJsonText overwrites error, so the first read's altered flag is kept and OR-ed
  // back in. Example: the file text "\"{\\\"a\\\":1}\"" is read as the string {"a":1}, and that
  // string is read again as an object.
  const bool altered = error.altered;
  value = ReadJsonText(content, &error);
  error.altered = error.altered || altered;
  return value;
}

// In JSON form an invalid text gives nullopt; in text form there is always a value.
std::optional<JsonValue> MakeValue(std::string_view value, bool as_json) {
  if (as_json) {
    return ReadJsonText(value);
  }
  return JsonValue(std::string(value));
}

// Nested arrays flatten, and null elements give empty parts: [1,[2,3],null] gives "1,2,3,".
std::string PlainText(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::string:
      return value.get<std::string>();
    case JsonValue::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float:
      return NumberText(value);
    case JsonValue::value_t::array: {
      std::string text;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) {
          text += ',';
        }
        text += PlainText(value[i]);
      }
      return text;
    }
    case JsonValue::value_t::object:
      return "[object Object]";
    default:
      return {};
  }
}

// Merges source into target: an array target gets every element of an array source
// appended; an object target gets each member of an object source, a member that is an
// object or array in target being merged into recursively and any other replaced.
void MergeInto(JsonValue& target, const JsonValue& source) {
  // An array target takes only an array source; any other source leaves it as it was.
  if (target.is_array()) {
    if (source.is_array()) {
      for (const JsonValue& element : source) {
        target.push_back(element);
      }
    }
    return;
  }
  // An object target with a non-object source is left unchanged, and so is a scalar target.
  if (!target.is_object() || !source.is_object()) {
    return;
  }
  for (const auto& [name, member] : source.items()) {
    const auto existing = target.find(name);
    if (existing == target.end()) {
      target[name] = member;
    } else if (existing->is_object() || existing->is_array()) {
      MergeInto(*existing, member);
    } else {
      *existing = member;
    }
  }
}

// Nulls are neither scalars nor containers, so they add nothing. Nested containers are walked
// depth first, which keeps document order.
void CollectValues(const JsonValue& container, bool recursive, std::vector<std::string>& out) {
  for (const JsonValue& child : container) {
    if (child.is_string() || child.is_number() || child.is_boolean()) {
      out.push_back(PlainText(child));
    } else if (recursive && (child.is_object() || child.is_array())) {
      CollectValues(child, recursive, out);
    }
  }
}

// The value the path names, or nullptr when it is null or missing.
const JsonValue* FindNamed(const JsonValue& root, std::string_view path) {
  const ResolvedPath resolved = ResolveJsonPath(root, path);
  return resolved.found ? FindJsonValue(root, *resolved.steps) : nullptr;
}

// The mutable twin, used where the found value is changed in place.
JsonValue* FindNamed(JsonValue& root, std::string_view path) {
  const ResolvedPath resolved = ResolveJsonPath(root, path);
  return resolved.found ? FindJsonValue(root, *resolved.steps) : nullptr;
}

// Needs only the resolved steps, not found, so a path whose last member is missing can still get a
// slot. Whether the slot can be made is left to JsonValueSlot; nullptr means it cannot.
JsonValue* SlotFor(JsonValue& root, std::string_view path) {
  const ResolvedPath resolved = ResolveJsonPath(root, path);
  return resolved.steps ? JsonValueSlot(root, *resolved.steps) : nullptr;
}

// The value replaces whatever the slot held; nothing is merged here.
bool Store(JsonValue& root, std::string_view path, JsonValue value) {
  JsonValue* slot = SlotFor(root, path);
  if (slot == nullptr) {
    return false;
  }
  *slot = std::move(value);
  return true;
}

// The bounds check keeps operator[] from being called past the end of the array.
const JsonValue* FindElement(const JsonValue& root, std::size_t index, std::string_view path) {
  const JsonValue* array = FindNamed(root, path);
  if (array == nullptr || !array->is_array() || index >= array->size()) {
    return nullptr;
  }
  return &(*array)[index];
}

// The whole text must be one number: "12abc", " 12", "+12" and the empty text all give 0, since
// from_chars neither skips blanks nor accepts a leading '+'.
double NumberOfText(const std::string& text) {
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() ? number : 0;
}

}  // namespace

JsonDocument::JsonDocument() : content_(std::make_shared<Content>()) {}

JsonDocument::JsonDocument(std::shared_ptr<Content> content) : content_(std::move(content)) {}

// A deep copy of the Content: the copy is not linked to this document or to any of its Share()
// handles.
JsonDocument::JsonDocument(const JsonDocument& other)
    : content_(std::make_shared<Content>(*other.content_)) {}

JsonDocument& JsonDocument::operator=(const JsonDocument& other) {
  if (this != &other) {
    // Handles that shared our old Content keep it; only this handle moves to the copy.
    content_ = std::make_shared<Content>(*other.content_);
  }
  return *this;
}

// NOLINTNEXTLINE(performance-noexcept-move-constructor): see the declaration.
JsonDocument::JsonDocument(JsonDocument&& other)
    : content_(std::exchange(other.content_, std::make_shared<Content>())) {}

// NOLINTNEXTLINE(performance-noexcept-move-constructor): see the declaration.
JsonDocument& JsonDocument::operator=(JsonDocument&& other) {
  if (this != &other) {
    // The handles made by Share() on other's content now follow this document, while other
    // restarts on a fresh empty object.
    content_ = std::exchange(other.content_, std::make_shared<Content>());
  }
  return *this;
}

JsonDocument::~JsonDocument() = default;

// Copies the pointer, not the Content; the private constructor takes it as is.
JsonDocument JsonDocument::Share() {
  return JsonDocument(content_);
}

bool JsonDocument::Parse(std::string_view text, bool literal, JsonParseError* error) {
  JsonValue& root = content_->root;
  // Nulled before reading, so on a failed or blank text the root is left with no value, and every
  // Share() handle sees that.
  root = nullptr;
  JsonParseError failure;
  std::optional<JsonValue> value =
      literal ? ReadJsonText(text, &failure) : ReadFileText(text, failure);
  if (value) {
    root = std::move(*value);
  }
  if (error != nullptr) {
    *error = std::move(failure);
  }
  // A text that is the literal null parses, yet returns false, because success is judged by the
  // root and not by the read.
  return !root.is_null();
}

bool JsonDocument::Clear() {
  content_->root = JsonValue::object();
  return true;
}

std::string JsonDocument::ToText() const {
  const JsonValue& root = content_->root;
  // A null root gives the empty text rather than "null".
  return root.is_null() ? std::string() : JsonText(root);
}

void JsonDocument::WriteText(std::string& out) const {
  // clear() keeps out's capacity, so a reused string does not allocate again while it is large
  // enough.
  out.clear();
  if (const JsonValue& root = content_->root; !root.is_null()) {
    AppendJsonText(out, root);
  }
}

bool JsonDocument::SetValue(std::string_view path, std::string_view value, bool as_json) {
  JsonValue& root = content_->root;
  if (!as_json) {
    return Store(root, path, JsonValue(std::string(value)));
  }
  // An empty JSON value is read as {}: merged into an existing object it changes nothing and still
  // returns true.
  std::optional<JsonValue> parsed = ReadJsonText(value.empty() ? "{}" : value);
  if (!parsed) {
    return false;
  }
  // Merging happens only into an existing object, and then only with an object. An array, a scalar
  // or a null at the path is replaced outright below.
  if (JsonValue* target = FindNamed(root, path); target != nullptr && target->is_object()) {
    if (!parsed->is_object()) {
      return false;
    }
    MergeInto(*target, *parsed);
    return true;
  }
  return Store(root, path, std::move(*parsed));
}

bool JsonDocument::SetJson(std::string_view path, std::string_view json_text) {
  std::optional<JsonValue> parsed = ReadJsonText(json_text);
  // Unlike SetValue, nothing is merged and an empty text is not turned into {}.
  return parsed && Store(content_->root, path, std::move(*parsed));
}

bool JsonDocument::ResolvePath(std::string& path) const {
  ResolvedPath resolved = ResolveJsonPath(content_->root, path);
  // The path is rewritten even when it names nothing.
  path = std::move(resolved.text);
  return resolved.found;
}

bool JsonDocument::Exists(std::string_view path) const {
  return ResolveJsonPath(content_->root, path).found;
}

JsonType JsonDocument::TypeOf(std::string_view path) const {
  // A null value gives nullptr here, so it reports kNone, like a missing one.
  const JsonValue* value = FindNamed(content_->root, path);
  if (value == nullptr) {
    return JsonType::kNone;
  }
  switch (value->type()) {
    case JsonValue::value_t::boolean:
      return JsonType::kBoolean;
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float:
      return JsonType::kNumber;
    case JsonValue::value_t::object:
      return JsonType::kObject;
    case JsonValue::value_t::array:
      return JsonType::kArray;
    case JsonValue::value_t::string:
      return JsonType::kString;
    default:
      return JsonType::kOther;
  }
}

std::string JsonDocument::GetText(std::string_view path, bool as_json) const {
  if (as_json) {
    return GetJsonText(path);
  }
  const JsonValue* value = FindNamed(content_->root, path);
  return value == nullptr ? std::string() : PlainText(*value);
}

std::vector<std::string> JsonDocument::MemberNames(std::string_view path) const {
  std::vector<std::string> names;
  const JsonValue* value = FindNamed(content_->root, path);
  if (value != nullptr && value->is_object()) {
    for (const auto& member : value->items()) {
      names.push_back(member.key());
    }
  }
  return names;
}

std::size_t JsonDocument::Count(std::string_view path) const {
  const JsonValue* value = FindNamed(content_->root, path);
  return value != nullptr && value->is_array() ? value->size() : 0;
}

JsonDocument JsonDocument::GetObject(std::string_view path) const {
  auto content = std::make_shared<Content>();
  const JsonValue* value = FindNamed(content_->root, path);
  // When the path names nothing, the new root is null, so ToText of that document is empty.
  content->root = value == nullptr ? JsonValue() : *value;
  return JsonDocument(std::move(content));
}

bool JsonDocument::AddElement(std::string_view value, std::string_view path, bool as_json,
                              bool at_front) {
  // The element is built before the slot is looked up, so invalid JSON cannot leave behind a
  // member that SlotFor has just created.
  std::optional<JsonValue> element = MakeValue(value, as_json);
  if (!element) {
    return false;
  }
  JsonValue* slot = SlotFor(content_->root, path);
  if (slot == nullptr) {
    return false;
  }
  // An existing object or scalar at the path is discarded here, not merged.
  if (!slot->is_array()) {
    *slot = JsonValue::array();
  }
  auto& elements = slot->get_ref<JsonValue::array_t&>();
  elements.insert(at_front ? elements.begin() : elements.end(), std::move(*element));
  return true;
}

JsonDocument JsonDocument::GetElementObject(std::size_t index, std::string_view path) const {
  auto content = std::make_shared<Content>();
  const JsonValue* element = FindElement(content_->root, index, path);
  content->root = element == nullptr ? JsonValue() : *element;
  return JsonDocument(std::move(content));
}

std::string JsonDocument::GetElementText(std::size_t index, std::string_view path,
                                         bool as_json) const {
  const JsonValue* element = FindElement(content_->root, index, path);
  if (element == nullptr) {
    return {};
  }
  if (as_json) {
    return JsonText(*element);
  }
  // Text form returns only string elements; a number element gives the empty text here, while
  // GetText would give its digits.
  return element->is_string() ? element->get<std::string>() : std::string();
}

bool JsonDocument::SetElement(std::size_t index, std::string_view path, std::string_view value,
                              bool as_json) {
  std::optional<JsonValue> element = MakeValue(value, as_json);
  if (!element) {
    return false;
  }
  JsonValue* array = FindNamed(content_->root, path);
  if (array == nullptr || !array->is_array()) {
    return false;
  }
  // ArrayElementSlot decides how far past the end an index may go and fills the gap; nullptr means
  // the index is too far.
  JsonValue* slot = ArrayElementSlot(*array, index);
  if (slot == nullptr) {
    return false;
  }
  *slot = std::move(*element);
  return true;
}

bool JsonDocument::InsertElement(std::size_t index, std::string_view value, std::string_view path,
                                 bool as_json) {
  std::optional<JsonValue> element = MakeValue(value, as_json);
  if (!element) {
    return false;
  }
  JsonValue* array = FindNamed(content_->root, path);
  // An index equal to the size is allowed, so inserting there appends.
  if (array == nullptr || !array->is_array() || index > array->size()) {
    return false;
  }
  auto& elements = array->get_ref<JsonValue::array_t&>();
  elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(index), std::move(*element));
  return true;
}

bool JsonDocument::RemoveElement(std::size_t index, std::string_view path) {
  JsonValue* array = FindNamed(content_->root, path);
  if (array == nullptr || !array->is_array() || index >= array->size()) {
    return false;
  }
  auto& elements = array->get_ref<JsonValue::array_t&>();
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool JsonDocument::Remove(std::string_view path) {
  JsonValue& root = content_->root;
  const ResolvedPath resolved = ResolveJsonPath(root, path);
  // No steps means the path names the root itself (or could not be resolved), which cannot be
  // removed.
  if (!resolved.steps || resolved.steps->empty()) {
    return false;
  }
  const std::span<const PathStep> steps = *resolved.steps;
  // The parent is found from every step but the last; a null or missing parent ends the call.
  JsonValue* parent = FindJsonValue(root, steps.first(steps.size() - 1));
  if (parent == nullptr) {
    return false;
  }
  const PathStep& last = steps.back();
  if (last.is_index) {
    if (!parent->is_array() || last.index >= parent->size()) {
      return false;
    }
    (*parent)[last.index] = nullptr;
    return true;
  }
  // erase returns how many members were removed, so a missing member gives false.
  return parent->is_object() && parent->erase(std::string(last.name)) > 0;
}

bool JsonDocument::SetNumber(std::string_view path, double number) {
  return Store(content_->root, path, JsonValue(number));
}

double JsonDocument::GetNumber(std::string_view path) const {
  const JsonValue* value = FindNamed(content_->root, path);
  if (value == nullptr) {
    return 0;
  }
  if (value->is_number()) {
    // Integer kinds are converted to double as well.
    return value->get<double>();
  }
  if (value->is_boolean()) {
    return value->get<bool>() ? 1 : 0;
  }
  return value->is_string() ? NumberOfText(value->get<std::string>()) : 0;
}

std::string JsonDocument::GetJsonText(std::string_view path) const {
  const JsonValue* value = FindNamed(content_->root, path);
  return value == nullptr ? std::string() : JsonText(*value);
}

std::vector<std::string> JsonDocument::AllValues(std::string_view path, bool recursive) const {
  std::vector<std::string> values;
  const JsonValue* value = FindNamed(content_->root, path);
  if (value != nullptr && (value->is_object() || value->is_array())) {
    CollectValues(*value, recursive, values);
  }
  return values;
}

std::vector<std::string> JsonDocument::ElementMemberTexts(std::string_view path,
                                                          std::string_view member) const {
  std::vector<std::string> texts;
  const JsonValue* array = FindNamed(content_->root, path);
  if (array == nullptr || !array->is_array()) {
    return texts;
  }
  texts.reserve(array->size());
  // Every element yields exactly one text, empty for a non-object or a missing member, so the
  // result lines up index for index with the array.
  for (const JsonValue& element : *array) {
    std::string text;
    if (element.is_object()) {
      if (const auto found = element.find(member); found != element.end()) {
        text = PlainText(*found);
      }
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace tarnwick
