// Paths into a JSON value. A path is a sequence of selectors: a member name (the first
// written bare, each later one after a "."), or an element index in brackets, "[3]".
// "[0].服务器地址" is member 服务器地址 of the first element of the root array. The root
// itself may be written as "da" at the start: "da", "da[0]", "da.x".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/json_value.h"

namespace tarnwick {

inline constexpr std::string_view kJsonRootName = "da";

struct PathStep {
  std::string_view name;  // member name, when !is_index
  std::size_t index = 0;  // element index, when is_index
  bool is_index = false;
};

struct ResolvedPath {
  // The selectors from the root; nullopt when the path is not well-formed. Names view
  // into the path text given to ResolveJsonPath.
  std::optional<std::vector<PathStep>> steps;
  // Whether the path names a value that is neither null nor missing.
  bool found = false;
  // The path with the root name written out: the path itself when it starts with the
  // root name and names a value; otherwise "da" for the empty path, "da" + path for a
  // path starting with "[", "da." + path for any other.
  std::string text;
};

// Resolves a path against the root. A path starting with the root name addresses from
// the root only when that names a value; otherwise every path is taken relative to the
// root, so a member named "da" is reached as "da.da".
ResolvedPath ResolveJsonPath(const JsonValue& root, std::string_view path);

// The value the selectors name (null values included), or nullptr when it is missing.
const JsonValue* FindJsonValue(const JsonValue& root, std::span<const PathStep> steps);
JsonValue* FindJsonValue(JsonValue& root, std::span<const PathStep> steps);

// Where a value named by the selectors can be stored: the existing value, a new member
// at the end of an existing object, or a new element of an existing array (see
// ArrayElementSlot). nullptr when the parent is missing, null, or of the wrong kind.
JsonValue* JsonValueSlot(JsonValue& root, std::span<const PathStep> steps);

// The most null elements a store beyond the end of an array fills in before its new
// element. A farther index is refused: it is a mistake, and honouring it could take
// all memory.
inline constexpr std::size_t kMaxJsonArrayGap = 1024;

// Element index of an array; an index at or beyond the end first extends the array
// with null elements up to it. nullptr for an index more than kMaxJsonArrayGap beyond
// the end.
JsonValue* ArrayElementSlot(JsonValue& array, std::size_t index);

}  // namespace tarnwick
