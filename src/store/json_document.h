// A JSON value in memory, read and changed through paths (see json_path.h) and texts:
// callers never see JSON nodes. Texts are UTF-8. Object members keep the order in which
// they were first created; setting an existing member keeps its place.
//
// A document is a value: copies are independent. Share() gives a second handle on the
// same content instead. Handles are not synchronised; use them on one thread.
//
// No operation throws for bad input or a path that names nothing: it returns false, 0,
// an empty text or an empty list and leaves the content unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/json_parse_error.h"

namespace tarnwick {

// Codes reported by JsonDocument::TypeOf.
enum class JsonType : int {
  kNone = 0,  // null or missing
  kBoolean = 1,
  kNumber = 2,
  kObject = 4,
  kArray = 5,
  kString = 6,
  kOther = -1,
};

class JsonDocument {
 public:
  // A document whose root is the empty object.
  JsonDocument();
  JsonDocument(const JsonDocument& other);
  JsonDocument& operator=(const JsonDocument& other);
  // The moved-from document is left with the empty object, made anew: a move allocates,
  // and may throw when memory runs out.
  JsonDocument(JsonDocument&& other);             // NOLINT(performance-noexcept-move-constructor)
  JsonDocument& operator=(JsonDocument&& other);  // NOLINT(performance-noexcept-move-constructor)
  ~JsonDocument();

  // A second handle on this document's content: each sees every later change of the
  // other.
  JsonDocument Share();

  // Replaces the root with the value of text; true when the root is then a value other
  // than null. On invalid text the root is null (no value).
  //   literal: the text must be exactly one JSON value.
  //   otherwise (the form for loading files): an empty or blank text gives no value
  //   without an error, and a text that is a JSON string is read a second time, the
  //   string's content becoming the root.
  // error, when given, describes the failure, or holds kJsonNoError after success.
  bool Parse(std::string_view text, bool literal = false, JsonParseError* error = nullptr);

  // Root = the empty object.
  bool Clear();

  // The JSON text of the root: no white space, members in order, the escapes of
  // json_text_writer.cpp. Empty when the root holds no value.
  std::string ToText() const;
  // out = ToText(), written into out's own memory while it is large enough.
  void WriteText(std::string& out) const;

  // Text form: the value at the path becomes the string value. JSON form (as_json): an
  // empty value counts as "{}"; when the path names an existing object the value must
  // be a JSON object, which is merged into it (see MergeInto in the .cpp); otherwise
  // the value of the JSON text replaces the value at the path. A missing member of an
  // existing object is created at its end; a missing element of an existing array is
  // created, null elements filling a gap of up to 1024 (kMaxJsonArrayGap).
  // False, with nothing changed, when the path's parent does not exist, the index lies
  // farther beyond the end, or the JSON text is invalid.
  bool SetValue(std::string_view path, std::string_view value, bool as_json = false);

  // The value at the path = the value of the JSON text (created as by SetValue).
  bool SetJson(std::string_view path, std::string_view json_text);

  // Rewrites path with the root name written out (see ResolvedPath::text); true when
  // it names a value that is neither null nor missing.
  bool ResolvePath(std::string& path) const;
  bool Exists(std::string_view path) const;
  JsonType TypeOf(std::string_view path) const;

  // as_json: the JSON text of the value at the path. Otherwise its plain text: a string
  // as it is; a number in shortest decimal ("3389"); "true" or "false"; an array the
  // plain texts of its elements joined by ","; an object "[object Object]"; null or
  // missing the empty text.
  std::string GetText(std::string_view path, bool as_json = false) const;

  // The names of the members of the object at the path, in order; empty for any other
  // value.
  std::vector<std::string> MemberNames(std::string_view path) const;

  // The number of elements of the array at the path; 0 for any other value.
  std::size_t Count(std::string_view path) const;

  // A new, independent document whose root is a copy of the value at the path (no
  // value when the path names nothing).
  JsonDocument GetObject(std::string_view path) const;

  // Adds the string value (or the value of the JSON text, as_json) to the array at the
  // path, at its end or at its front. A value at the path that is no array (missing,
  // null, object, ...) is first replaced by an empty array. False, with nothing
  // changed, when the JSON text is invalid or the path's parent does not exist.
  bool AddElement(std::string_view value, std::string_view path, bool as_json = false,
                  bool at_front = false);

  // A new document holding a copy of element index of the array at the path.
  JsonDocument GetElementObject(std::size_t index, std::string_view path) const;

  // Element index of the array at the path: its JSON text (as_json; "null" for a null
  // element) or, in text form, its text when it is a string and the empty text
  // otherwise.
  std::string GetElementText(std::size_t index, std::string_view path, bool as_json = false) const;

  // Element index of the array at the path becomes the string value (or the value of
  // the JSON text, as_json). An index equal to the length appends; an index beyond it
  // fills the gap with null elements, up to 1024 of them (kMaxJsonArrayGap). False, with
  // nothing changed, when there is no array at the path or the index lies farther
  // beyond the end.
  bool SetElement(std::size_t index, std::string_view path, std::string_view value,
                  bool as_json = false);

  // Inserts the string value (or the value of the JSON text, as_json) before element
  // index of the array at the path; index equal to the length appends. False, with
  // nothing changed, when there is no array at the path, the index lies beyond its end
  // or the JSON text is invalid.
  bool InsertElement(std::size_t index, std::string_view value, std::string_view path,
                     bool as_json = false);

  // Removes element index of the array at the path; later elements move down by one.
  bool RemoveElement(std::size_t index, std::string_view path);

  // Removes the member the path names; an element named by the path is set to null,
  // keeping the positions of the others. The root cannot be removed.
  bool Remove(std::string_view path);

  // The value at the path = the number (created as by SetValue).
  bool SetNumber(std::string_view path, double number);

  // The value at the path as a number: a number itself, a string holding a decimal
  // number, 1 or 0 for true or false; 0 for anything else.
  double GetNumber(std::string_view path) const;

  // The JSON text of the value at the path; empty when it is null or missing.
  std::string GetJsonText(std::string_view path) const;

  // The plain texts (as GetText) of the strings, numbers and booleans among the members
  // or elements of the value at the path, in order; nested objects and arrays are
  // walked when recursive and skipped otherwise; nulls are skipped.
  std::vector<std::string> AllValues(std::string_view path, bool recursive = false) const;

  // For each element of the array at the path, in order, the plain text (as GetText) of
  // its member of the given name: what GetText of path + "[i]." + member gives for every
  // i, read in one pass. Empty when there is no array at the path.
  std::vector<std::string> ElementMemberTexts(std::string_view path, std::string_view member) const;

 private:
  struct Content;
  explicit JsonDocument(std::shared_ptr<Content> content);

  std::shared_ptr<Content> content_;
};

}  // namespace tarnwick
