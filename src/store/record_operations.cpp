/*
 * Implements the register operations on a JSON document whose root is the record array. The root
 * is addressed with the empty path "" and fields with paths such as "[2].key". Each written record
 * is built as a fresh object text from its fields and handed to the document as JSON, not as a
 * string.
 */
#include "store/record_operations.h"

#include <string>

namespace tarnwick {
namespace {

// The fields go into a separate empty document, so the new record holds only the given members and
// none left from the one it replaces.
std::string RecordText(std::span<const RecordField> fields) {
  JsonDocument record;
  for (const RecordField& field : fields) {
    record.SetValue(field.key, field.value);
  }
  return record.ToText();
}

}  // namespace

std::string RecordFieldPath(std::size_t index, std::string_view key) {
  // For example, index 2 and key "x" give "[2].x".
  std::string path = "[" + std::to_string(index) + "].";
  path += key;
  return path;
}

std::size_t RecordCount(const JsonDocument& document) {
  return document.Count("");
}

std::vector<std::string> RecordMemberTexts(const JsonDocument& document, std::string_view member,
                                           std::size_t count) {
  std::vector<std::string> texts = document.ElementMemberTexts("", member);
  // resize pads with empty texts when the document has fewer records, and drops texts beyond
  // count.
  texts.resize(count);
  return texts;
}

bool AppendRecord(JsonDocument& document, std::span<const RecordField> fields) {
  return document.AddElement(RecordText(fields), "", /*as_json=*/true);
}

bool ReplaceRecord(JsonDocument& document, std::size_t index, std::span<const RecordField> fields) {
  return document.SetElement(index, "", RecordText(fields), /*as_json=*/true);
}

bool DeleteRecord(JsonDocument& document, std::size_t index) {
  if (index >= RecordCount(document) || !document.RemoveElement(index, "")) {
    return false;
  }
  // The count is taken again after the removal, so only removing the last remaining record leads
  // to Clear.
  if (RecordCount(document) == 0) {
    document.Clear();
  }
  return true;
}

bool ExchangeRecords(JsonDocument& document, std::size_t first, std::size_t second) {
  const std::size_t count = RecordCount(document);
  if (first >= count || second >= count) {
    return false;
  }
  // Both texts are read before either write, so the second SetElement does not take the already
  // overwritten first record.
  const std::string first_text = document.GetElementText(first, "", /*as_json=*/true);
  const std::string second_text = document.GetElementText(second, "", /*as_json=*/true);
  document.SetElement(first, "", second_text, /*as_json=*/true);
  document.SetElement(second, "", first_text, /*as_json=*/true);
  return true;
}

}  // namespace tarnwick
