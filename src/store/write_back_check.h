// Whether saving a register writes back everything its file held. A register is saved
// whole from its document, so whatever the document could not take in, or would change
// without the user asking, is lost at the first save unless the file is kept aside.
#pragma once

#include <span>
#include <string_view>

#include "store/json_document.h"
#include "store/json_parse_error.h"

namespace tarnwick {

// The text of a register file as it was parsed into its document.
struct RegisterText {
  std::string_view ansi;  // the file's text, up to its first zero byte
  bool cut_at_zero;       // more bytes followed that zero byte
  std::string_view utf8;  // ansi converted, as the document parsed it
};

// True when a save of the document writes back all that the text held, apart from
// white space and the written form of numbers and escapes: the text parsed without
// alteration to a root that is an array of records, the empty object, or nothing (an
// empty or blank text), and every record is an object whose members are named by
// record_keys, each name once, and hold texts, numbers, booleans or null. Anything else
// (a text cut at a zero byte, bytes that are no text of the code page, a root of another
// kind, an element that is no object, a member of another name, a name given to two
// members of a record, an object or array as a member's value) would be dropped or
// rewritten by the next save or record operation.
bool SaveKeepsEverything(const RegisterText& text, const JsonDocument& document,
                         const JsonParseError& parse,
                         std::span<const std::string_view> record_keys);

}  // namespace tarnwick
