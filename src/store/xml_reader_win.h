// XML files read with the system's XmlLite reader and handed over as element events
// (xml_events.h). Document type definitions are refused, so no entity is expanded and
// nothing outside the bytes is ever fetched.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/xml_events.h"

namespace tarnwick {

// How deep elements may nest before the document is refused.
inline constexpr unsigned kMostXmlDepth = 256;

// The bytes of a whole document (UTF-8 or UTF-16, with or without a byte-order mark, or
// the encoding its declaration names, GBK, GB2312 and GB18030 among them) into sink. nullopt when
// it was read to its end; otherwise why it could not be, in words for the user ("第 3 行: XML
// 格式不正确"); the events up to the fault have been handed over by then.
std::optional<std::string> ReadXmlEvents(std::string_view bytes, XmlEventSink& sink);

}  // namespace tarnwick
