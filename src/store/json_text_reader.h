// Reads JSON texts into values, without exceptions reaching the caller.
#pragma once

#include <optional>
#include <string_view>

#include "store/json_parse_error.h"
#include "store/json_value.h"

namespace tarnwick {

// The value of a text that holds exactly one JSON value (white space around it and a
// leading UTF-8 byte-order mark allowed). nullopt when the text is not valid JSON or
// nests arrays and objects deeper than kMaxJsonNesting; error, when given, then
// describes the failure.
std::optional<JsonValue> ReadJsonText(std::string_view text, JsonParseError* error = nullptr);

}  // namespace tarnwick
