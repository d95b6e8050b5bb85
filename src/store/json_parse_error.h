// What went wrong in the last parse of a JSON text, for callers that ask for it.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

enum JsonParseErrorNumber : std::int32_t {
  kJsonNoError = 0,
  kJsonSyntaxError = 1,  // not a valid JSON text
  kJsonTooDeep = 2,      // arrays and objects nested deeper than the reader accepts
};

struct JsonParseError {
  std::int32_t number = kJsonNoError;
  std::string source;       // the part of the program that failed
  std::string description;  // what failed, in words
  std::string help_file;
  std::int32_t help_context = 0;
  std::string text;         // the line of the parsed text where the failure lies
  std::int32_t line = 0;    // from 1; 0 when there is no failure
  std::int32_t column = 0;  // in characters, from 1
  // Set also after a successful parse: the text held something the text form will not
  // write back as it was (a number out of range, a lone surrogate escape, bytes that
  // are not UTF-8), so a save of the document would change more than the user did.
  bool altered = false;
};

}  // namespace tarnwick
