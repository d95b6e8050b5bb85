// Arbitrary bytes as a document text, in both forms of Parse:
// - whatever reads gives a text form that reads back, unaltered, to the same text;
// - a text the reference reader (nlohmann) accepts reads to the same values, and one it
//   refuses reads only with one of the allowances that mark the parse as altered;
// - the document's operations take parts of the input as paths and values, and a store
//   far beyond the end of an array fails instead of allocating.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "store/json_document.h"
#include "store/json_path.h"

namespace {

using tarnwick::JsonDocument;
using tarnwick::JsonParseError;
// Below this size the member order is compared too: the order-keeping reference reader
// searches its members one by one, too slow for large objects.
constexpr std::size_t kOrderedReferenceLimit = 16 * 1024;

void CompareWithReference(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) {
    return;  // the reference takes a zero byte for the end of the text
  }
  JsonDocument document;
  JsonParseError error;
  const bool read = document.Parse(bytes, /*literal=*/true, &error);
  const auto reference =
      nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (reference.is_discarded()) {
    TARNWICK_FUZZ_CHECK(!read || error.altered);
    return;
  }
  if (error.number == tarnwick::kJsonTooDeep) {
    return;
  }
  TARNWICK_FUZZ_CHECK(!error.altered);
  if (reference.is_null()) {
    TARNWICK_FUZZ_CHECK(!read && error.number == tarnwick::kJsonNoError);
    return;
  }
  TARNWICK_FUZZ_CHECK(read);
  TARNWICK_FUZZ_CHECK(nlohmann::json::parse(document.ToText()) == reference);
  if (bytes.size() <= kOrderedReferenceLimit) {
    const auto ordered = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    JsonDocument from_reference;
    TARNWICK_FUZZ_CHECK(from_reference.Parse(ordered.dump(), /*literal=*/true));
    TARNWICK_FUZZ_CHECK(from_reference.ToText() == document.ToText());
  }
}

void CheckTextForm(const JsonDocument& document) {
  const std::string text = document.ToText();
  JsonDocument reread;
  JsonParseError error;
  TARNWICK_FUZZ_CHECK(reread.Parse(text, /*literal=*/true, &error));
  TARNWICK_FUZZ_CHECK(!error.altered);
  TARNWICK_FUZZ_CHECK(reread.ToText() == text);
}

// The first eight bytes as an array index: small and huge ones both come up.
std::size_t IndexOf(std::string_view bytes) {
  std::uint64_t index = 0;
  std::memcpy(&index, bytes.data(), std::min(bytes.size(), sizeof index));
  return static_cast<std::size_t>(index);
}

// The operations take the start of the input as path and value: the whole of a large
// input is read by the parses already.
constexpr std::size_t kMaxOperandBytes = 4096;

void UseOperations(JsonDocument& document, std::string_view input) {
  const std::string_view bytes = input.substr(0, kMaxOperandBytes);
  document.GetText(bytes);
  document.TypeOf(bytes);
  document.AllValues(bytes, /*recursive=*/true);
  document.MemberNames(bytes);
  document.GetElementText(0, bytes, /*as_json=*/true);

  const std::size_t count = document.Count("");
  const bool is_array = document.TypeOf("") == tarnwick::JsonType::kArray;
  const std::size_t index = IndexOf(bytes);
  const bool reachable = index <= count || index - count <= tarnwick::kMaxJsonArrayGap;
  TARNWICK_FUZZ_CHECK(document.SetElement(index, "", "x") == (is_array && reachable));
  if (is_array) {
    TARNWICK_FUZZ_CHECK(document.Count("") == (reachable ? std::max(count, index + 1) : count));
  }
  document.SetValue(bytes, bytes, /*as_json=*/true);
  document.AddElement(bytes, bytes);
  CheckTextForm(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tarnwick::fuzz::AsText(data, size);
  CompareWithReference(bytes);
  JsonDocument file_form;
  if (file_form.Parse(bytes, /*literal=*/false)) {
    CheckTextForm(file_form);
  }
  JsonDocument document;
  if (document.Parse(bytes, /*literal=*/true)) {
    CheckTextForm(document);
    UseOperations(document, bytes);
  }
  return 0;
}
