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
// describes the failure, and is reset after success.
//
// Texts that other tools write are read where a value can still be made of them, and
// error->altered then tells that the text form will not give them back: a number
// beyond the range of a double reads as null, a surrogate escape without its other half
// as U+FFFD, and each byte inside a string that starts no UTF-8 character as U+FFFD.
// A member name given twice keeps its first place and its last value.
std::optional<JsonValue> ReadJsonText(std::string_view text, JsonParseError* error = nullptr);

}  // namespace tarnwick
