/*
 * Checks JsonDocument's parsing, text output, path lookup, reads and edits against tables of
 * expected results. Most tests load a before text with the Loaded helper, make one call, then
 * compare the call's result and ToText output, so ToText serves as the reference for every change.
 * Paths use dotted member names and bracketed indexes, and ResolvePath writes them out under a
 * root named da. One test also passes a loaded document to SumFees and TextToInt. The last test
 * checks which handles see each other's changes: copies, Share results, GetObject results and
 * moved documents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_to_int.h"
#include "monitor/fee_statistics.h"
#include "store/json_document.h"
#include "store/json_path.h"

namespace tarnwick {
namespace {

// Parses with literal set to true, so a top-level JSON string stays a string and is not unwrapped.
// EXPECT_TRUE reports a bad fixture along with its text but still returns the document, and the
// calling test goes on with whatever the document holds.
JsonDocument Loaded(std::string_view text) {
  JsonDocument document;
  EXPECT_TRUE(document.Parse(text, /*literal=*/true)) << text;
  return document;
}

// The buffer starts as 5000 characters, longer than any expected output, so leftover bytes would
// show if WriteText appended or wrote only a prefix instead of replacing the whole content.
TEST(JsonDocumentTest, WriteTextReplacesWhatTheBufferHeldWithTheTextForm) {
  std::string text(5000, 'x');
  for (const std::string_view json : {R"([{"a":"中文","b":1.5},null,true])", "{}", "\"\""}) {
    const JsonDocument document = Loaded(json);
    document.WriteText(text);
    EXPECT_EQ(text, document.ToText()) << json;
  }
  // A failed Parse leaves the document with no value, and WriteText must then clear the buffer
  // rather than leave the previous JSON in it.
  JsonDocument none;
  ASSERT_FALSE(none.Parse("nonsense"));
  none.WriteText(text);
  EXPECT_EQ(text, "");
}

// Before any Parse the root is an empty object, and TypeOf with the empty path reads the root.
// Clear restores that same state after an array has been loaded.
TEST(JsonDocumentTest, NewAndClearedDocumentsHoldTheEmptyObject) {
  JsonDocument document;
  EXPECT_EQ(document.ToText(), "{}");
  EXPECT_EQ(document.TypeOf(""), JsonType::kObject);
  ASSERT_TRUE(document.Parse("[1,2]"));
  EXPECT_TRUE(document.Clear());
  EXPECT_EQ(document.ToText(), "{}");
}

struct EscapeCase {
  std::string value;
  // Holds the expected output including the surrounding quotes, so one value can be compared both
  // as a member value and as a member name.
  std::string written;  // the string as the text form writes it, quotes included
};

TEST(JsonDocumentTest, TextFormEscapesExactlyTheListedCharacters) {
  const std::vector<EscapeCase> cases = {
      {"\"\\/'", R"("\"\\/'")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\0\x01\x1f ", 4), R"("\u0000\u0001\u001f ")"},
      {"~\x7f\u0080\u009f\u00a0", "\"~\\u007f\\u0080\\u009f\u00a0\""},
      {"\u00ac\u00ad\u00ae", "\"\u00ac\\u00ad\u00ae\""},
      {"\u05ff\u0600\u0604\u0605", "\"\u05ff\\u0600\\u0604\u0605\""},
      {"\u070e\u070f\u0710", "\"\u070e\\u070f\u0710\""},
      {"\u17b3\u17b4\u17b5\u17b6", "\"\u17b3\\u17b4\\u17b5\u17b6\""},
      {"\u200b\u200c\u200f\u2010", "\"\u200b\\u200c\\u200f\u2010\""},
      {"\u2027\u2028\u202f\u2030", "\"\u2027\\u2028\\u202f\u2030\""},
      {"\u205f\u2060\u206f\u2070", "\"\u205f\\u2060\\u206f\u2070\""},
      {"\ufefe\ufeff\uff00", "\"\ufefe\\ufeff\uff00\""},
      {"\uffef\ufff0\ufffd\uffff", "\"\uffef\\ufff0\\ufffd\\uffff\""},
      {"服务器 \U0001F600", "\"服务器 \U0001F600\""},
      // Runs of CJK and other three-byte characters next to escaped ones.
      {"中\u2028文\"\u3000\ucfff\ud7ff\ue000\uefff\uf000",
       "\"中\\u2028文\\\"\u3000\ucfff\ud7ff\ue000\uefff\uf000\""},
      {"\u2fff\u3000\ufeff中", "\"\u2fff\u3000\\ufeff中\""},
      // Bytes that are no UTF-8 are written as U+FFFD, so the text stays readable: one
      // for each broken sequence, as the data-file codec reads them.
      {"a\xff"
       "b\xe4\xb8"
       "c\xe4\xb8\xad",
       "\"a\\ufffdb\\ufffdc\u4e2d\""},
      {"中\xe4\xb8", "\"中\\ufffd\""},
      {"中\xe4\xe4\xb8\xad", "\"中\\ufffd中\""},
  };
  for (const EscapeCase& c : cases) {
    JsonDocument document;
    // SetValue without as_json stores the value as a JSON string, so it is written quoted and
    // escaped.
    ASSERT_TRUE(document.SetValue("x", c.value));
    EXPECT_EQ(document.ToText(), "{\"x\":" + c.written + "}") << c.written;
    JsonDocument named;
    // Adding to the empty path on an empty object creates a member with the value as its name,
    // holding an array with one empty string. This checks that member names go through the same
    // escaping as values.
    ASSERT_TRUE(named.AddElement("", c.value));
    EXPECT_EQ(named.ToText(), "{" + c.written + ":[\"\"]}") << "member name " << c.written;
  }
}

// GetText returns the stored characters unescaped, while ToText writes backslash, quote, CR and LF
// escaped and leaves the apostrophe alone. Parsing the written form again must give the original
// value back.
TEST(JsonDocumentTest, StoredTextReadsBackUnchangedAndIsWrittenWithEscapes) {
  const std::string value = "a\\b'c\"d\r\n";
  JsonDocument document;
  ASSERT_TRUE(document.SetValue("x", value));
  EXPECT_EQ(document.GetText("x"), value);
  EXPECT_EQ(document.ToText(), R"({"x":"a\\b'c\"d\r\n"})");
  JsonDocument reread = Loaded(document.ToText());
  EXPECT_EQ(reread.GetText("x"), value);
}

struct NumberCase {
  std::string json;
  std::string written;
};

// Numbers are stored as doubles and written in their shortest decimal form that reads back the
// same. Plain notation is used below 1e21. For example, 123456789012345678901 is rounded to the
// nearest double and written as 123456789012345680000, while 1e21 switches to 1e+21. Very small
// magnitudes switch to exponent form, so 0.000001 stays plain and 1E-7 becomes 1e-7. Negative zero
// is written as 0, and 1e-400 underflows to 0.
TEST(JsonDocumentTest, NumbersAreWrittenInPlainDecimalUpTo21Digits) {
  const std::vector<NumberCase> cases = {
      {"3389", "3389"},
      {"-0", "0"},
      {"-0.0", "0"},
      {"1.0", "1"},
      {"100000.0", "100000"},
      {"2e6", "2000000"},
      {"1.5", "1.5"},
      {"0.1", "0.1"},
      {"-12.25", "-12.25"},
      {"123456789012345678901", "123456789012345680000"},
      {"1e21", "1e+21"},
      {"-1.5E21", "-1.5e+21"},
      {"0.000001", "0.000001"},
      {"1E-7", "1e-7"},
      {"1.25e-7", "1.25e-7"},
      {"18446744073709551615", "18446744073709551615"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"123456789012345678901234", "1.2345678901234569e+23"},
      {"1e-400", "0"},
  };
  for (const NumberCase& c : cases) {
    JsonDocument document = Loaded("[" + c.json + "]");
    EXPECT_EQ(document.ToText(), "[" + c.written + "]") << c.json;
    // GetText of a number gives the same digits that ToText writes, so readers that compare text
    // see no trailing .0 or exponent where plain form applies.
    EXPECT_EQ(document.GetText("[0]"), c.written) << c.json;
  }
  JsonDocument document;
  // 0.1+0.2 is not exactly 0.3, and the shortest form that reads back the same double is
  // 0.30000000000000004. NaN and both infinities cannot be written as JSON numbers, so they are
  // written as null.
  ASSERT_TRUE(document.SetNumber("sum", 0.1 + 0.2));
  ASSERT_TRUE(document.SetNumber("nan", std::nan("")));
  ASSERT_TRUE(document.SetNumber("inf", -std::numeric_limits<double>::infinity()));
  EXPECT_EQ(document.ToText(), R"({"sum":0.30000000000000004,"nan":null,"inf":null})");
  // The NaN member reads as empty text, the same as a JSON null.
  EXPECT_EQ(document.GetText("nan"), "");
  EXPECT_DOUBLE_EQ(document.GetNumber("sum"), 0.1 + 0.2);
}

struct ResolveCase {
  std::string document;
  std::string path;
  std::string resolved;
  bool found;
};

// ResolvePath adds the da root prefix unless the path already resolves when read with da as the
// root. For example, da.x on {"x":1} stays da.x, but on {} it becomes da.da.x and is not found.
// Only da followed by a dot or a bracket counts as the root, so data becomes da.data. Brackets
// index arrays only. Empty segments, unclosed or non-numeric brackets, and indexes too large to
// hold all fail. A member holding null counts as not found.
TEST(JsonDocumentTest, ResolvePathWritesOutTheRootName) {
  const std::vector<ResolveCase> cases = {
      {"{}", "", "da", true},
      {"[1]", "[0]", "da[0]", true},
      {"[1]", "[1]", "da[1]", false},
      {"[{\"a\":\"1\"}]", "[0].a", "da[0].a", true},
      {"{\"x\":1}", "x", "da.x", true},
      {"{\"x\":1}", "da.x", "da.x", true},
      {"[1]", "da[0]", "da[0]", true},
      {"{}", "da.x", "da.da.x", false},
      {"{\"da\":5}", "da", "da", true},
      {"{\"da\":5}", "da.da", "da.da", true},
      {"{\"data\":1}", "data", "da.data", true},
      {"{\"a\":null}", "a", "da.a", false},
      {"{\"a\":{\"b\":[0,{\"c\":true}]}}", "a.b[1].c", "da.a.b[1].c", true},
      {"{\"a\":1}", "a.b", "da.a.b", false},
      {"[1]", "a", "da.a", false},
      {"{\"0\":1}", "[0]", "da[0]", false},
      {"{\"a\":1}", "a..b", "da.a..b", false},
      {"{\"a\":1}", ".a", "da..a", false},
      {"[1]", "[x]", "da[x]", false},
      {"[1]", "[0", "da[0", false},
      {"[1]", "[99999999999999999999999]", "da[99999999999999999999999]", false},
  };
  for (const ResolveCase& c : cases) {
    const JsonDocument document = Loaded(c.document);
    std::string path = c.path;
    // ResolvePath rewrites its argument even when it returns false, so the written-out path is
    // checked in every case.
    EXPECT_EQ(document.ResolvePath(path), c.found) << c.document << " " << c.path;
    EXPECT_EQ(path, c.resolved) << c.document << " " << c.path;
    // Exists must agree with ResolvePath on every row.
    EXPECT_EQ(document.Exists(c.path), c.found) << c.document << " " << c.path;
  }
}

TEST(JsonDocumentTest, MemberNamedLikeTheRootIsReachedThroughTheRootName) {
  JsonDocument document;
  // The path da names the root, so merging this object into the empty root gives a member called
  // da, not a member nested inside another da.
  ASSERT_TRUE(document.SetValue("da", "{\"da\":\"inner\"}", /*as_json=*/true));
  EXPECT_EQ(document.ToText(), R"({"da":"inner"})");
  // GetText on an object returns the fixed text [object Object]. Reaching the inner member needs
  // the explicit da.da path.
  EXPECT_EQ(document.GetText("da"), "[object Object]");
  EXPECT_EQ(document.GetText("da.da"), "inner");
}

TEST(JsonDocumentTest, MembersKeepTheOrderOfTheirCreation) {
  JsonDocument document;
  ASSERT_TRUE(document.SetValue("b", "1"));
  ASSERT_TRUE(document.SetValue("a", "2"));
  // Setting b a second time replaces its value but keeps its first position, so b is still written
  // before a.
  ASSERT_TRUE(document.SetValue("b", "3"));
  EXPECT_EQ(document.ToText(), R"({"b":"3","a":"2"})");
  // A parsed object keeps the member order of its source text, not sorted order.
  EXPECT_EQ(Loaded(R"({"z":1,"a":2,"m":3})").ToText(), R"({"z":1,"a":2,"m":3})");
}

struct ReadCase {
  std::string value;  // JSON text of member x
  std::string text;
  JsonType type;
};

// GetText converts each value to text. Strings come out unquoted, null comes out empty, and
// objects come out as [object Object]. Arrays join their elements with commas, with nested arrays
// flattened and nulls left empty. With as_json set, the value's JSON text is returned instead,
// except that null and missing paths both give empty text.
TEST(JsonDocumentTest, GetTextAndTypeOfFollowTheValue) {
  const std::vector<ReadCase> cases = {
      {R"("3389")", "3389", JsonType::kString},
      {"3389", "3389", JsonType::kNumber},
      {"1.25", "1.25", JsonType::kNumber},
      {"true", "true", JsonType::kBoolean},
      {"false", "false", JsonType::kBoolean},
      {"null", "", JsonType::kNone},
      {R"([1,"a",null,[2,3],{},true])", "1,a,,2,3,[object Object],true", JsonType::kArray},
      {"[]", "", JsonType::kArray},
      {R"({"a":1})", "[object Object]", JsonType::kObject},
  };
  for (const ReadCase& c : cases) {
    const JsonDocument document = Loaded("{\"x\":" + c.value + "}");
    EXPECT_EQ(document.GetText("x"), c.text) << c.value;
    EXPECT_EQ(document.TypeOf("x"), c.type) << c.value;
    EXPECT_EQ(document.GetText("x", /*as_json=*/true), c.type == JsonType::kNone ? "" : c.value)
        << c.value;
  }
  const JsonDocument document = Loaded(R"([{"a":"1"}])");
  EXPECT_EQ(document.GetText("[0].a"), "1");
  // Reading past the end of an array is not an error. The result is empty text and type kNone, the
  // same as for null.
  EXPECT_EQ(document.GetText("[1].a"), "");
  EXPECT_EQ(document.TypeOf("[1].a"), JsonType::kNone);
  // Count on an array gives its element count. GetJsonText gives the element's JSON form, with
  // member names and strings quoted.
  EXPECT_EQ(document.Count(""), 1u);
  EXPECT_EQ(document.GetJsonText("[0]"), R"({"a":"1"})");
}

struct ParseCase {
  std::string text;
  bool literal;
  bool result;
  std::string stored;  // ToText afterwards
  std::int32_t error_number;
};

// In the file form (literal false), empty or whitespace-only text and a top-level null fail
// without a syntax error. A top-level string whose content is JSON is unwrapped and parsed, so
// "[1,\"x\"]" loads as an array. A string whose content is not JSON is a syntax error. In the
// literal form the same string is kept as a string value. The literal form rejects empty text,
// trailing commas, leading zeros, bare decimal points, bad escapes and raw control characters
// inside strings. Nesting of 512 levels loads, and 513 fails with kJsonTooDeep.
TEST(JsonDocumentTest, ParseTakesLiteralAndFileForms) {
  const std::vector<ParseCase> cases = {
      {"", false, false, "", kJsonNoError},
      {" \r\n", false, false, "", kJsonNoError},
      {"", true, false, "", kJsonSyntaxError},
      {R"([{"a":"1"}])", false, true, R"([{"a":"1"}])", kJsonNoError},
      {" [{\"a\":\"1\"}]\r\n", true, true, R"([{"a":"1"}])", kJsonNoError},
      {R"("[1,\"x\"]")", false, true, R"([1,"x"])", kJsonNoError},
      {R"("[1,\"x\"]")", true, true, R"("[1,\"x\"]")", kJsonNoError},
      {R"("\"x\"")", false, true, R"("x")", kJsonNoError},
      {R"("abc")", false, false, "", kJsonSyntaxError},
      {R"("")", false, false, "", kJsonNoError},
      {R"("abc")", true, true, R"("abc")", kJsonNoError},
      {"null", false, false, "", kJsonNoError},
      {"12", false, true, "12", kJsonNoError},
      {R"({"a":1} x)", false, false, "", kJsonSyntaxError},
      {"[1,]", true, false, "", kJsonSyntaxError},
      {"{'a':1}", false, false, "", kJsonSyntaxError},
      {"[1e400]", false, true, "[null]", kJsonNoError},
      {"[\"\xff\"]", false, true, R"(["\ufffd"])", kJsonNoError},
      {"[\"\x01\"]", false, false, "", kJsonSyntaxError},
      {"[01]", true, false, "", kJsonSyntaxError},
      {"[1.]", true, false, "", kJsonSyntaxError},
      {"[-]", true, false, "", kJsonSyntaxError},
      {R"(["\x"])", true, false, "", kJsonSyntaxError},
      {R"(["\u12g4"])", true, false, "", kJsonSyntaxError},
      {"\xEF\xBB\xBF[true]", true, true, "[true]", kJsonNoError},
      {std::string(512, '[') + std::string(512, ']'), true, true,
       std::string(512, '[') + std::string(512, ']'), kJsonNoError},
      {std::string(513, '[') + std::string(513, ']'), true, false, "", kJsonTooDeep},
  };
  for (const ParseCase& c : cases) {
    JsonDocument document;
    JsonParseError error;
    // The error number is preset to -1 so every row proves that Parse writes it, including
    // kJsonNoError on success.
    error.number = -1;
    EXPECT_EQ(document.Parse(c.text, c.literal, &error), c.result) << c.text;
    EXPECT_EQ(document.ToText(), c.stored) << c.text;
    EXPECT_EQ(error.number, c.error_number) << c.text;
    // Parsing again without an error record must give the same result, so passing the record does
    // not change the outcome.
    EXPECT_EQ(document.Parse(c.text, c.literal), c.result) << c.text;
  }
}

TEST(JsonDocumentTest, ParseErrorRecordLocatesTheFailure) {
  JsonDocument document;
  JsonParseError error;
  // Parse stops at the invalid literal tru and records the line and column of the failure together
  // with the text of that line.
  EXPECT_FALSE(document.Parse("{\n  \"名\": tru,\n}", /*literal=*/false, &error));
  EXPECT_EQ(error.number, kJsonSyntaxError);
  EXPECT_EQ(error.source, "JsonDocument");
  EXPECT_NE(error.description.find("invalid literal"), std::string::npos) << error.description;
  EXPECT_EQ(error.line, 2);
  // The column counts characters, not bytes, starting from 1. Character 11 of the second line is
  // the comma where tru stops matching true. A byte count would put it at 13, because 名 takes
  // three bytes.
  EXPECT_EQ(error.column, 11);
  EXPECT_EQ(error.text, "  \"名\": tru,");

  EXPECT_FALSE(document.Parse("\n" + std::string(600, '['), /*literal=*/true, &error));
  EXPECT_EQ(error.number, kJsonTooDeep);
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.column, 513);

  EXPECT_TRUE(document.Parse("[1]", /*literal=*/true, &error));
  EXPECT_EQ(error.number, kJsonNoError);
  EXPECT_EQ(error.line, 0);
  EXPECT_EQ(error.description, "");
}

struct AlteredCase {
  std::string text;
  std::string stored;  // ToText afterwards
  bool altered;
};

// Parse still succeeds when the text holds values that cannot be written back as they were read,
// but it sets error.altered. Overflowing numbers become null, and lone surrogates or invalid UTF-8
// become U+FFFD. An encoded surrogate (ED A0 80) gives one U+FFFD per byte here, unlike broken
// sequences during escaping. Underflow to 0 and the largest finite double are not marked as
// altered.
TEST(JsonDocumentTest, TextsThatWillNotBeWrittenBackAsTheyWereAreReadAndMarked) {
  const std::vector<AlteredCase> cases = {
      {"[1e400,-1E+999,1]", "[null,null,1]", true},
      {"[1e-400,1.7976931348623157e308]", "[0,1.7976931348623157e+308]", false},
      {R"(["\ud83d"])", R"(["\ufffd"])", true},
      {R"(["a\udc00b"])", R"(["a\ufffdb"])", true},
      {R"(["\ud83d\u0041","\ud83d\ud83d\ude00"])", "[\"\\ufffdA\",\"\\ufffd\U0001F600\"]", true},
      {R"(["\ud83d\ude00 \u4e2d"])", "[\"\U0001F600 中\"]", false},
      {"[\"a\xff"
       "b\"]",
       R"(["a\ufffdb"])", true},
      {"[\"\xed\xa0\x80\"]", R"(["\ufffd\ufffd\ufffd"])", true},
      {"{\"\xc0\":1}", R"({"\ufffd":1})", true},
      {R"("[1e400]")", "[null]", true},
      {R"("[\"\\ud83d\"]")", R"(["\ufffd"])", true},
      {R"({"费用":"100","a":[true,null,0.5]})", R"({"费用":"100","a":[true,null,0.5]})", false},
  };
  for (const AlteredCase& c : cases) {
    JsonDocument document;
    JsonParseError error;
    // altered is preset to the opposite of the expected value, so each row proves that Parse
    // writes the flag in both directions.
    error.altered = !c.altered;
    EXPECT_TRUE(document.Parse(c.text, /*literal=*/false, &error)) << c.text;
    EXPECT_EQ(document.ToText(), c.stored) << c.text;
    EXPECT_EQ(error.altered, c.altered) << c.text;
    EXPECT_EQ(error.number, kJsonNoError) << c.text;
  }
}

// When a member name repeats, the member keeps the position of its first occurrence and takes the
// value of its last. This also applies inside arrays of objects and to the empty name.
TEST(JsonDocumentTest, RepeatedMemberNamesKeepTheFirstPlaceAndTheLastValue) {
  std::string wide = "{";
  std::string wide_stored = "{";
  // Forty members with m7 repeated at the end check that a repeat far from its first position is
  // still merged into it, not added as a new member.
  for (int i = 0; i < 40; ++i) {
    wide += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide_stored += "\"m" + std::to_string(i) + "\":" + (i == 7 ? "\"last\"" : std::to_string(i)) +
                   (i < 39 ? "," : "}");
  }
  wide += R"("m7":"last"})";
  const std::vector<NumberCase> cases = {
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {R"({"a":{"x":1},"b":[{"y":1,"y":2}],"a":{"z":2}})", R"({"a":{"z":2},"b":[{"y":2}]})"},
      {R"({"":1,"":2,"":3})", R"({"":3})"},
      {wide, wide_stored},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(Loaded(c.json).ToText(), c.written) << c.json;
  }
}

// Fee members written as 100000.0 or 1.5e3 must read back as plain integers so TextToInt can take
// them.
TEST(JsonDocumentTest, FeesStoredAsNumbersReadAsTheirPlainValue) {
  const JsonDocument records = Loaded(
      R"([{"费用":100000.0,"到期时间":"2999-01-01"},{"费用":2000000.0,"到期时间":"2999-01-01"},)"
      R"({"费用":"2000000","到期时间":"2999-01-01"},{"费用":1.5e3,"到期时间":"2999-01-01"}])");
  EXPECT_EQ(records.GetText("[0].费用"), "100000");
  EXPECT_EQ(TextToInt(records.GetText("[1].费用")), 2000000);
  // The expected total 4101500 is 100000 + 2000000 + 2000000 + 1500, adding numeric fees and the
  // text fee "2000000" alike.
  EXPECT_EQ(SumFees(records, "到期时间").total, 4101500);
}

// A failed Parse discards the earlier value rather than keeping it. After that, the root does not
// exist, Count is 0, ToText is empty and SetValue fails. AddElement then creates an array at the
// root.
TEST(JsonDocumentTest, FailedParseLeavesNoValueThatAddElementTurnsIntoAnArray) {
  JsonDocument document = Loaded(R"([{"a":"1"}])");
  EXPECT_FALSE(document.Parse(""));
  EXPECT_EQ(document.Count(""), 0u);
  EXPECT_FALSE(document.Exists(""));
  EXPECT_EQ(document.ToText(), "");
  EXPECT_FALSE(document.SetValue("a", "x"));
  ASSERT_TRUE(document.AddElement("v", ""));
  EXPECT_EQ(document.ToText(), R"(["v"])");
}

// Describes one edit as a loaded before text, a call on the document, its expected return value
// and the expected ToText output. For a failing call, after must equal before, which shows the
// call left the document unchanged.
struct ChangeCase {
  std::string before;
  std::function<bool(JsonDocument&)> change;
  bool result;
  std::string after;
};

// Reading from these cases, the third argument parses the value as JSON and the fourth inserts at
// the front. A non-array target is replaced by a new one-element array, and a missing member is
// created. The call fails on invalid JSON, on empty text parsed as JSON, and when an intermediate
// member is missing, as in b.c.
TEST(JsonDocumentTest, AddElementReplacesNonArraysAndInsertsAtEitherEnd) {
  const std::vector<ChangeCase> cases = {
      {"[1]", [](JsonDocument& d) { return d.AddElement("2", "", true); }, true, "[1,2]"},
      {"[1]", [](JsonDocument& d) { return d.AddElement("x", "", false, true); }, true,
       R"(["x",1])"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("{}", "", true); }, true, "[{}]"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("x", "list"); }, true,
       R"({"a":1,"list":["x"]})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("x", "a"); }, true,
       R"({"a":["x"]})"},
      {R"({"a":[[]]})", [](JsonDocument& d) { return d.AddElement("x", "a[0]"); }, true,
       R"({"a":[["x"]]})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("{", "a", true); }, false,
       R"({"a":1})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("", "", true); }, false,
       R"({"a":1})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.AddElement("x", "b.c"); }, false, R"({"a":1})"},
  };
  for (const ChangeCase& c : cases) {
    JsonDocument document = Loaded(c.before);
    EXPECT_EQ(c.change(document), c.result) << c.before << " -> " << c.after;
    EXPECT_EQ(document.ToText(), c.after) << c.before;
  }
}

// SetElement replaces an element that exists and appends at the end. Beyond the end it fills the
// gap with nulls, up to a limit of kMaxJsonArrayGap. It fails on a non-array target, a missing
// path, invalid JSON, and indexes past the gap limit. The same limit applies to bracket paths
// given to SetValue.
TEST(JsonDocumentTest, SetElementReplacesAppendsAndFillsShortGapsWithNull) {
  const std::vector<ChangeCase> cases = {
      {"[1,2]", [](JsonDocument& d) { return d.SetElement(0, "", "x"); }, true, R"(["x",2])"},
      {"[1,2]", [](JsonDocument& d) { return d.SetElement(2, "", "[3]", true); }, true,
       "[1,2,[3]]"},
      {"[1]", [](JsonDocument& d) { return d.SetElement(3, "", "x"); }, true,
       R"([1,null,null,"x"])"},
      {R"({"a":[]})", [](JsonDocument& d) { return d.SetElement(1, "a", "true", true); }, true,
       R"({"a":[null,true]})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.SetElement(0, "", "x"); }, false, R"({"a":1})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.SetElement(0, "b", "x"); }, false,
       R"({"a":1})"},
      {"[1]", [](JsonDocument& d) { return d.SetElement(0, "", "nope", true); }, false, "[1]"},
      {"[1]", [](JsonDocument& d) { return d.SetElement(100'000'000'000, "", "x"); }, false, "[1]"},
      {"[1]", [](JsonDocument& d) { return d.SetValue("[100000000000]", "x"); }, false, "[1]"},
      {"[1]", [](JsonDocument& d) { return d.SetElement(kMaxJsonArrayGap + 2, "", "x"); }, false,
       "[1]"},
  };
  for (const ChangeCase& c : cases) {
    JsonDocument document = Loaded(c.before);
    EXPECT_EQ(c.change(document), c.result) << c.before << " -> " << c.after;
    EXPECT_EQ(document.ToText(), c.after) << c.before;
  }
  JsonDocument document = Loaded("[1]");
  // The reads below assume kMaxJsonArrayGap is 1024. Slots 1 through 1024 are filled with null,
  // the value goes to index 1025, and Count becomes 1026.
  ASSERT_TRUE(document.SetElement(kMaxJsonArrayGap + 1, "", "x"));
  EXPECT_EQ(document.Count(""), kMaxJsonArrayGap + 2);
  EXPECT_EQ(document.GetText("[1024]"), "");
  EXPECT_EQ(document.GetText("[1025]"), "x");
}

TEST(JsonDocumentTest, SetValueCreatesReplacesAndMergesObjects) {
  const std::vector<ChangeCase> cases = {
      {"[{}]", [](JsonDocument& d) { return d.SetValue("[0].a", "1"); }, true, R"([{"a":"1"}])"},
      {"[1]", [](JsonDocument& d) { return d.SetValue("[2]", "x"); }, true, R"([1,null,"x"])"},
      {"{}", [](JsonDocument& d) { return d.SetValue("a.b", "1"); }, false, "{}"},
      {R"({"a":"s"})", [](JsonDocument& d) { return d.SetValue("a.b", "1"); }, false,
       R"({"a":"s"})"},
      {"{}", [](JsonDocument& d) { return d.SetValue("a", "", true); }, true, R"({"a":{}})"},
      {"{}", [](JsonDocument& d) { return d.SetValue("a", "[1]", true); }, true, R"({"a":[1]})"},
      {R"({"a":[1]})", [](JsonDocument& d) { return d.SetValue("a", R"({"b":1})", true); }, true,
       R"({"a":{"b":1}})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.SetValue("a", "[", true); }, false,
       R"({"a":1})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.SetValue("", "[1]", true); }, false,
       R"({"a":1})"},
      {R"({"keep":1,"s":"old","b":true,"n":2,"z":null,"o":{"x":1,"l":[1]}})",
       [](JsonDocument& d) {
         return d.SetValue(
             "", R"({"s":"new","b":false,"n":3,"z":4,"o":{"y":2,"l":[2,3]},"add":[]})", true);
       },
       true,
       R"({"keep":1,"s":"new","b":false,"n":3,"z":4,"o":{"x":1,"l":[1,2,3],"y":2},"add":[]})"},
      {R"({"o":{"x":1},"l":[1]})",
       [](JsonDocument& d) { return d.SetValue("", R"({"o":"text","l":{"a":1}})", true); }, true,
       R"({"o":{"x":1},"l":[1]})"},
      {"[]", [](JsonDocument& d) { return d.SetJson("", R"({"a":[true]})"); }, true,
       R"({"a":[true]})"},
      {R"({"a":{"x":1}})", [](JsonDocument& d) { return d.SetJson("a", R"({"y":2})"); }, true,
       R"({"a":{"y":2}})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.SetJson("a", ""); }, false, R"({"a":1})"},
  };
  for (const ChangeCase& c : cases) {
    JsonDocument document = Loaded(c.before);
    EXPECT_EQ(c.change(document), c.result) << c.before << " -> " << c.after;
    EXPECT_EQ(document.ToText(), c.after) << c.before;
  }
}

// RemoveElement deletes an array slot and shifts later elements down. Remove on a bracket path
// sets the slot to null instead, so indexes stay stable. Remove deletes object members, including
// ones holding null. It fails for missing members and for the empty root path.
TEST(JsonDocumentTest, RemoveDeletesMembersAndEmptiesElementSlots) {
  const std::vector<ChangeCase> cases = {
      {"[1,2,3]", [](JsonDocument& d) { return d.RemoveElement(1, ""); }, true, "[1,3]"},
      {"[1]", [](JsonDocument& d) { return d.RemoveElement(1, ""); }, false, "[1]"},
      {R"({"a":[1]})", [](JsonDocument& d) { return d.RemoveElement(0, "a"); }, true,
       R"({"a":[]})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.RemoveElement(0, "a"); }, false, R"({"a":1})"},
      {R"({"a":1,"b":2,"c":3})", [](JsonDocument& d) { return d.Remove("b"); }, true,
       R"({"a":1,"c":3})"},
      {R"({"a":null})", [](JsonDocument& d) { return d.Remove("a"); }, true, "{}"},
      {"[1,2,3]", [](JsonDocument& d) { return d.Remove("[1]"); }, true, "[1,null,3]"},
      {R"([{"a":1,"b":2}])", [](JsonDocument& d) { return d.Remove("[0].a"); }, true,
       R"([{"b":2}])"},
      {R"({"a":1})", [](JsonDocument& d) { return d.Remove("x"); }, false, R"({"a":1})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.Remove(""); }, false, R"({"a":1})"},
  };
  for (const ChangeCase& c : cases) {
    JsonDocument document = Loaded(c.before);
    EXPECT_EQ(c.change(document), c.result) << c.before << " -> " << c.after;
    EXPECT_EQ(document.ToText(), c.after) << c.before;
  }
}

// InsertElement places the value before the given index. An index equal to Count appends, and any
// larger index fails. The call also fails when the target is not an array or the JSON is invalid.
TEST(JsonDocumentTest, InsertElementPutsTheValueBeforeAnElementOrAtTheEnd) {
  const std::vector<ChangeCase> cases = {
      {"[1,2]", [](JsonDocument& d) { return d.InsertElement(0, "0", "", true); }, true, "[0,1,2]"},
      {"[1,2]", [](JsonDocument& d) { return d.InsertElement(1, "x", ""); }, true, R"([1,"x",2])"},
      {"[1,2]", [](JsonDocument& d) { return d.InsertElement(2, "{}", "", true); }, true,
       "[1,2,{}]"},
      {"[1,2]", [](JsonDocument& d) { return d.InsertElement(3, "3", "", true); }, false, "[1,2]"},
      {"[1,2]", [](JsonDocument& d) { return d.InsertElement(0, "[", "", true); }, false, "[1,2]"},
      {R"({"a":[]})", [](JsonDocument& d) { return d.InsertElement(0, "1", "a", true); }, true,
       R"({"a":[1]})"},
      {R"({"a":1})", [](JsonDocument& d) { return d.InsertElement(0, "1", "a", true); }, false,
       R"({"a":1})"},
  };
  for (const ChangeCase& c : cases) {
    JsonDocument document = Loaded(c.before);
    EXPECT_EQ(c.change(document), c.result) << c.before << " -> " << c.after;
    EXPECT_EQ(document.ToText(), c.after) << c.before;
  }
}

TEST(JsonDocumentTest, MemberNamesAndAllValuesKeepEachTextWhole) {
  const JsonDocument document =
      Loaded(R"({"名称":"a[2020年7月20日20时0分0秒]b","two\r\nlines":2,"n":null,"t":true,)"
             R"("o":{"x":"in","l":[1,[2]]},"e":""})");
  // Names come back in document order and whole, including a CR LF inside a name. A non-object or
  // missing path gives an empty list.
  EXPECT_EQ(document.MemberNames(""),
            (std::vector<std::string>{"名称", "two\r\nlines", "n", "t", "o", "e"}));
  EXPECT_EQ(document.MemberNames("o"), (std::vector<std::string>{"x", "l"}));
  EXPECT_TRUE(document.MemberNames("o.l").empty());
  EXPECT_TRUE(document.MemberNames("missing").empty());
  // Without recursion, only strings, numbers and booleans directly under the target are listed, as
  // GetText would read them. Null, object and array members are skipped. Recursion descends into
  // nested objects and arrays, so the nested [2] inside l is listed. A scalar target such as t
  // gives nothing.
  EXPECT_EQ(document.AllValues(""),
            (std::vector<std::string>{"a[2020年7月20日20时0分0秒]b", "2", "true", ""}));
  EXPECT_EQ(
      document.AllValues("", /*recursive=*/true),
      (std::vector<std::string>{"a[2020年7月20日20时0分0秒]b", "2", "true", "in", "1", "2", ""}));
  EXPECT_EQ(document.AllValues("o.l"), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(document.AllValues("t").empty());
  EXPECT_TRUE(Loaded("{}").AllValues("").empty());
}

// Gives one text per element of the array, each equal to what GetText reads at that element's k.
// Elements without k, and elements that are not objects, read as empty text.
TEST(JsonDocumentTest, ElementMemberTextsReadWhatGetTextReadsOfEachElement) {
  const JsonDocument document =
      Loaded(R"({"a":[{"k":"v"},{"k":12.5},{"k":null},{"x":"y"},"s",null,{"k":[1,"b"]},{"k":{}},)"
             R"({"K":"case","k":true}],"o":{"k":"v"}})");
  const std::vector<std::string> texts = document.ElementMemberTexts("a", "k");
  ASSERT_EQ(texts.size(), document.Count("a"));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i], document.GetText("a[" + std::to_string(i) + "].k")) << i;
  }
  EXPECT_EQ(texts[1], "12.5");
  // The lookup is case-sensitive: element 8 holds both K and k, and only k is read.
  EXPECT_EQ(texts[8], "true");
  EXPECT_TRUE(document.ElementMemberTexts("o", "k").empty());
  EXPECT_TRUE(document.ElementMemberTexts("missing", "k").empty());
  // The empty path reads the root when the root itself is an array.
  EXPECT_EQ(Loaded(R"([{"k":"root"}])").ElementMemberTexts("", "k"),
            (std::vector<std::string>{"root"}));
}

TEST(JsonDocumentTest, ElementReadsCopyOrConvertTheElement) {
  const JsonDocument document = Loaded(R"({"a":["s",1,null,{"k":"v"}]})");
  EXPECT_EQ(document.Count("a"), 4u);
  EXPECT_EQ(document.Count("a[3]"), 0u);
  EXPECT_EQ(document.GetElementText(0, "a"), "s");
  // Unlike GetText, the plain form gives empty text for a number element. Only as_json returns its
  // JSON text, and it gives null for a null element.
  EXPECT_EQ(document.GetElementText(1, "a"), "");
  EXPECT_EQ(document.GetElementText(1, "a", /*as_json=*/true), "1");
  EXPECT_EQ(document.GetElementText(2, "a", /*as_json=*/true), "null");
  EXPECT_EQ(document.GetElementText(3, "a", /*as_json=*/true), R"({"k":"v"})");
  EXPECT_EQ(document.GetElementText(4, "a", /*as_json=*/true), "");
  EXPECT_EQ(document.GetElementObject(3, "a").ToText(), R"({"k":"v"})");
  // An index past the end gives an empty document, which has no value and writes empty text.
  EXPECT_EQ(document.GetElementObject(4, "a").ToText(), "");
  EXPECT_EQ(document.GetObject("a[3]").GetText("k"), "v");
  EXPECT_EQ(document.GetObject("zz").Count(""), 0u);
}

// GetNumber parses numeric text and reads true as 1. It returns 0 for non-numeric text, objects
// and missing paths, so 0 does not show whether a path exists.
TEST(JsonDocumentTest, NumbersReadFromNumbersTextsAndBooleans) {
  const JsonDocument document =
      Loaded(R"({"n":3389,"f":-2.5,"s":"12.5","bad":"12x","t":true,"o":{}})");
  EXPECT_EQ(document.GetNumber("n"), 3389);
  EXPECT_EQ(document.GetNumber("f"), -2.5);
  EXPECT_EQ(document.GetNumber("s"), 12.5);
  EXPECT_EQ(document.GetNumber("bad"), 0);
  EXPECT_EQ(document.GetNumber("t"), 1);
  EXPECT_EQ(document.GetNumber("o"), 0);
  EXPECT_EQ(document.GetNumber("missing"), 0);
  // Copy construction gives this document a separate copy, so the edits below leave the original
  // unchanged.
  JsonDocument changed = document;
  // SetNumber turns the former string member into a number.
  ASSERT_TRUE(changed.SetNumber("s", 7));
  EXPECT_EQ(changed.GetText("s"), "7");
  EXPECT_EQ(changed.TypeOf("s"), JsonType::kNumber);
  // The call fails because intermediate members are not created, as with SetValue.
  EXPECT_FALSE(changed.SetNumber("o.x.y", 1));
}

// Share returns a handle on the same data. Copy construction, copy assignment and GetObject give
// independent copies. Moving keeps the data shared with other handles.
TEST(JsonDocumentTest, CopiesAreIndependentAndSharedHandlesSeeEveryChange) {
  JsonDocument original = Loaded(R"({"a":{"b":"1"}})");
  JsonDocument shared = original.Share();
  JsonDocument copy = original;
  JsonDocument part = original.GetObject("a");
  ASSERT_TRUE(shared.SetValue("a.b", "2"));
  EXPECT_EQ(original.GetText("a.b"), "2");
  EXPECT_EQ(copy.GetText("a.b"), "1");
  EXPECT_EQ(part.GetText("b"), "1");
  // part was copied out by GetObject, so changing it does not reach original.
  ASSERT_TRUE(part.SetValue("b", "3"));
  EXPECT_EQ(original.GetText("a.b"), "2");
  // Replacing the value with Parse is visible through the shared handle, because both refer to the
  // same data.
  original.Parse("[]");
  EXPECT_EQ(shared.ToText(), "[]");

  // The moved-to document takes over the shared data, so an element added through it shows up in
  // shared.
  JsonDocument moved = std::move(original);
  EXPECT_EQ(moved.ToText(), "[]");
  ASSERT_TRUE(moved.AddElement("x", ""));
  EXPECT_EQ(shared.ToText(), R"(["x"])");
  // Copy assignment gives copy its own data, so clearing it leaves moved unchanged.
  copy = moved;
  ASSERT_TRUE(copy.Clear());
  EXPECT_EQ(moved.ToText(), R"(["x"])");
}

}  // namespace
}  // namespace tarnwick
