/*
 * Tests ChineseXmlAsUtf8: a document whose declaration names GBK, gb2312, GB18030 or cp936, in any
 * letter case, comes back converted, with only the encoding value changed to UTF-8 and the quotes,
 * spacing and other attributes kept. Anything else gives nullopt and stays with the reader.
 */
#include "store/xml_declaration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/text_codec.h"

namespace tarnwick {
namespace {

TEST(XmlDeclarationTest, ADocumentInAChineseEncodingIsDecodedAndDeclaredUtf8) {
  // 㐀 lies outside code page 936: GB18030 gives it four bytes.
  const std::string body = "\n<name>机房一号 㐀</name>\r\n";
  struct Case {
    std::string declaration, declared_utf8;
  };
  const std::vector<Case> cases = {
      {R"(<?xml version="1.0" encoding="GBK"?>)", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
      {R"(<?xml version="1.0" encoding="gb2312" standalone="yes"?>)",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"},
      {"<?xml version='1.0'\n  encoding = 'GB18030' ?>",
       "<?xml version='1.0'\n  encoding = 'UTF-8' ?>"},
      {R"(<?xml version="1.0" encoding="cp936"?>)", R"(<?xml version="1.0" encoding="UTF-8"?>)"},
  };
  for (const Case& c : cases) {
    // The body goes through Utf8ToAnsi before the call and must come back byte for byte as UTF-8,
    // its carriage return included.
    EXPECT_EQ(ChineseXmlAsUtf8(c.declaration + Utf8ToAnsi(body)), c.declared_utf8 + body)
        << c.declaration;
  }
}

TEST(XmlDeclarationTest, EveryOtherDocumentIsLeftToTheReader) {
  const std::vector<std::string> documents = {
      R"(<?xml version="1.0" encoding="utf-8"?><a/>)",
      R"(<?xml version="1.0" encoding="GBK-like"?><a/>)",
      R"(<?xml version="1.0"?><a/>)",
      "<a encoding=\"GBK\"/>",
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?><a/>",
      R"(<?xml-stylesheet encoding="GBK"?><a/>)",
      R"(<?xml version="1.0" encoding="GBK")",
      R"(<?xml version="1.0" encoding="GBK?><a/>)",
      R"(<?xml version="1.0" encoding=GBK?><a/>)",
      R"(<?xml version="1.0" xencoding="GBK"?><a/>)",
      "<?xml",
      "",
  };
  // Refused cases: a UTF-8 or unknown name, no encoding, no declaration, a leading byte order
  // mark, another processing instruction, an unclosed declaration or quote, an unquoted value, an
  // attribute name that only ends in encoding, and empty input.
  for (const std::string& document : documents) {
    EXPECT_EQ(ChineseXmlAsUtf8(document), std::nullopt) << document;
  }
}

}  // namespace
}  // namespace tarnwick
