// The in-memory JSON value behind JsonDocument: objects keep the order in which their
// members were first created.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace tarnwick {

using JsonValue = nlohmann::ordered_json;

// Deepest nesting of arrays and objects a JSON text may have. The writer and the copy
// of a value recurse once per level, so a file nested deeper is refused when read.
inline constexpr std::size_t kMaxJsonNesting = 512;

}  // namespace tarnwick
