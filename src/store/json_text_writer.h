// The text form of JSON values: what the document saves and what its callers read as
// JSON text.
#pragma once

#include <string>

#include "store/json_value.h"

namespace tarnwick {

// Standard JSON without any white space: members in their order, strings escaped as the
// data files expect them (see the .cpp), numbers as NumberText writes them, non-finite
// numbers as null.
std::string JsonText(const JsonValue& value);
// The same text appended to out.
void AppendJsonText(std::string& out, const JsonValue& value);

// The decimal text of a number as script engines write it: the shortest digits that
// read back as the same number, in plain decimal ("3389", "100000", "0.25",
// "0.000001") unless that takes more than 21 digits before the point or more than 6
// zeros after it, where the exponent form is used ("1e+21", "1.5e-7"). Integers of the
// text keep all their digits. Empty for a non-finite number or a value that is no
// number.
std::string NumberText(const JsonValue& value);

}  // namespace tarnwick
