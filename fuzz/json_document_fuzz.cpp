// Arbitrary bytes as a document text: whatever reads must write a text that reads back
// to the same text. The bytes also serve as a path into the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool literal : {false, true}) {
    tarnwick::JsonDocument document;
    tarnwick::JsonParseError error;
    if (!document.Parse(bytes, literal, &error)) {
      continue;
    }
    const std::string text = document.ToText();
    tarnwick::JsonDocument reread;
    if (!reread.Parse(text, /*literal=*/true) || reread.ToText() != text) {
      std::abort();
    }
    document.GetText(bytes);
    document.AllValues(bytes, /*recursive=*/true);
    document.MemberNames("");
    document.AddElement(bytes, bytes);
  }
  return 0;
}
