// The text form of JSON values: what the document saves and what its callers read as
// JSON text.
#pragma once

#include <string>

#include "store/json_value.h"

namespace tarnwick {

// Standard JSON without any white space: members in their order, strings escaped as the
// data files expect them (see the .cpp), numbers in shortest round-trip form,
// non-finite numbers as null.
std::string JsonText(const JsonValue& value);

// The shortest decimal text that reads back as the same number: integers as integers,
// other numbers by std::to_chars. Empty for a non-finite number or a value that is no
// number.
std::string NumberText(const JsonValue& value);

}  // namespace tarnwick
