// The user's locale order of texts as sort keys: two keys compared byte by byte order as
// CompareStringEx orders their texts, so a list of thousands of rows is sorted without
// asking the system for each comparison.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The locale's sort key of a UTF-8 text, Latin letters in either case alike.
std::string LocaleSortKey(std::string_view utf8);

}  // namespace tarnwick
