// An XML document as a stream of element events, as a reader of the system hands them
// over: the start of an element with its attributes, the text inside it, its end. Names
// are local names (no prefix); texts and values are UTF-8 with the references resolved.
// Whatever maps a file format to records listens to this stream and never sees the
// XML text itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

struct XmlAttribute {
  std::string name;
  std::string value;
};

class XmlEventSink {
 public:
  virtual ~XmlEventSink() = default;
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  // Character data of the element open now; one element's text may come in several parts.
  virtual void Text(std::string_view text) = 0;
  // The end of the element opened last (an empty element ends right after its start).
  virtual void EndElement() = 0;
};

}  // namespace tarnwick
