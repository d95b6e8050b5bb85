// The encoding an XML document's declaration names, for the Chinese encodings that the
// system's XML reader does not know by itself (GBK, GB2312, GB18030): such a document is
// decoded with the program's own codec before the reader gets it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// A document that begins with a declaration naming GBK, GB2312, GB18030 or CP936 (in any
// case): its bytes decoded as GB18030 into UTF-8, the declaration then naming "UTF-8",
// every line where it was. nullopt for any other document, which is read as it is.
std::optional<std::string> ChineseXmlAsUtf8(std::string_view bytes);

}  // namespace tarnwick
