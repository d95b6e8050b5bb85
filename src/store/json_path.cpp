/*
 * Turns path text into PathStep selectors and walks them through a JsonValue. ResolveJsonPath
 * first reads a path that starts with the root name from the root, and keeps that reading only
 * when it reaches a non-null value; otherwise it parses the whole text relative to the root.
 * Looking up and storing share one Find walk. JsonValueSlot walks to the parent of the last step,
 * and only that last member or element may be created.
 */
#include "store/json_path.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tarnwick {
namespace {

// Only a non-empty run of decimal digits is accepted, so signs, spaces and hex are refused.
// Leading zeros pass ("007" is 7), and a value beyond size_t makes from_chars fail, so the index
// is nullopt.
std::optional<std::size_t> ParseIndex(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::size_t index = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (result.ec != std::errc{}) {
    return std::nullopt;
  }
  return index;
}

// Parses selectors; with bare_first the text starts with a member name without ".".
std::optional<std::vector<PathStep>> ParseSelectors(std::string_view text, bool bare_first) {
  std::vector<PathStep> steps;
  std::size_t at = 0;
  bool expect_bare = bare_first;
  // The loop also runs while expect_bare holds, so a bare first name is always read; an empty text
  // with bare_first is therefore refused rather than naming the root. "a.b[2]" gives name a, name
  // b, index 2.
  while (expect_bare || at < text.size()) {
    if (!expect_bare && text[at] == '[') {
      const std::size_t close = text.find(']', at);
      if (close == std::string_view::npos) {
        return std::nullopt;
      }
      const auto index = ParseIndex(text.substr(at + 1, close - at - 1));
      if (!index) {
        return std::nullopt;
      }
      steps.push_back({.name = {}, .index = *index, .is_index = true});
      at = close + 1;
      continue;
    }
    if (!expect_bare) {
      if (text[at] != '.') {
        return std::nullopt;
      }
      ++at;
    }
    expect_bare = false;
    // A name runs to the next "." or "[", or to the end; "]" is no delimiter and stays in the
    // name. An empty name, as in "a..b" or after a trailing ".", makes the whole path ill-formed.
    const std::size_t end = std::min(text.find_first_of(".[", at), text.size());
    if (end == at) {
      return std::nullopt;
    }
    steps.push_back({.name = text.substr(at, end - at), .index = 0, .is_index = false});
    at = end;
  }
  return steps;
}

// Only "da" followed by the end, "." or "[" counts, so "data" is read as a member name.
bool StartsWithRootName(std::string_view path) {
  return path.starts_with(kJsonRootName) &&
         (path.size() == kJsonRootName.size() || path[kJsonRootName.size()] == '.' ||
          path[kJsonRootName.size()] == '[');
}

bool NamesValue(const JsonValue& root, const std::optional<std::vector<PathStep>>& steps) {
  if (!steps) {
    return false;
  }
  const JsonValue* value = FindJsonValue(root, *steps);
  return value != nullptr && !value->is_null();
}

// Shared by both FindJsonValue overloads; an index past the end, or a step applied to the wrong
// kind of value, yields nullptr.
template <typename Json>
Json* Find(Json& root, std::span<const PathStep> steps) {
  Json* value = &root;
  for (const PathStep& step : steps) {
    if (step.is_index) {
      if (!value->is_array() || step.index >= value->size()) {
        return nullptr;
      }
      value = &(*value)[step.index];
    } else {
      if (!value->is_object()) {
        return nullptr;
      }
      const auto member = value->find(step.name);
      if (member == value->end()) {
        return nullptr;
      }
      value = &*member;
    }
  }
  return value;
}

}  // namespace

ResolvedPath ResolveJsonPath(const JsonValue& root, std::string_view path) {
  // Example: with root {"da":{"x":1}}, "da.x" read from the root looks for member x of the root,
  // finds none and falls through; read relative to the root it gives steps da, x, found, with text
  // "da.da.x".
  if (StartsWithRootName(path)) {
    auto steps = ParseSelectors(path.substr(kJsonRootName.size()), false);
    if (NamesValue(root, steps)) {
      return {std::move(steps), true, std::string(path)};
    }
  }
  ResolvedPath resolved;
  resolved.text = std::string(kJsonRootName);
  if (path.empty()) {
    resolved.steps.emplace();
  } else if (path.front() == '[') {
    resolved.steps = ParseSelectors(path, false);
    resolved.text += path;
  } else {
    resolved.steps = ParseSelectors(path, true);
    resolved.text += '.';
    resolved.text += path;
  }
  resolved.found = NamesValue(root, resolved.steps);
  return resolved;
}

const JsonValue* FindJsonValue(const JsonValue& root, std::span<const PathStep> steps) {
  return Find(root, steps);
}

JsonValue* FindJsonValue(JsonValue& root, std::span<const PathStep> steps) {
  return Find(root, steps);
}

JsonValue* JsonValueSlot(JsonValue& root, std::span<const PathStep> steps) {
  if (steps.empty()) {
    return &root;
  }
  // The parent must already exist; only the last step may be created.
  JsonValue* parent = FindJsonValue(root, steps.first(steps.size() - 1));
  if (parent == nullptr) {
    return nullptr;
  }
  const PathStep& last = steps.back();
  if (last.is_index) {
    return parent->is_array() ? ArrayElementSlot(*parent, last.index) : nullptr;
  }
  if (!parent->is_object()) {
    return nullptr;
  }
  return &(*parent)[std::string(last.name)];
}

JsonValue* ArrayElementSlot(JsonValue& array, std::size_t index) {
  auto& elements = array.get_ref<JsonValue::array_t&>();
  // Example: with 3 elements, index 1027 (gap 1024) is allowed and grows the array to 1028
  // elements, while index 1028 (gap 1025) is refused.
  if (index > elements.size() && index - elements.size() > kMaxJsonArrayGap) {
    return nullptr;
  }
  if (index >= elements.size()) {
    elements.resize(index + 1);
  }
  return &elements[index];
}

}  // namespace tarnwick
