/*
 * Runs XmlLite over an in-memory stream of the bytes and turns its node stream into sink calls.
 * ReadXmlEvents loads the reader from xmllite.dll and sets its limits and input. EventReader then
 * pulls the nodes one at a time and forwards elements, text and CDATA. On failure the HRESULT
 * becomes a user message, with the reader's line number in front when there is one.
 */
#include "store/xml_reader_win.h"

#include <windows.h>

#include <shlwapi.h>
#include <xmllite.h>

#include <memory>
#include <vector>

#include "base/system_library_win.h"
#include "store/xml_declaration.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, Releaser>;

// Cast to HRESULT so they can serve as case labels in ReasonOf's switch, which compares HRESULT
// values.
constexpr HRESULT kDtdProhibited = static_cast<HRESULT>(WC_E_DTDPROHIBITED);
constexpr HRESULT kInputEnd = static_cast<HRESULT>(MX_E_INPUTEND);
constexpr HRESULT kEncoding = static_cast<HRESULT>(MX_E_ENCODING);
constexpr HRESULT kEncodingSwitch = static_cast<HRESULT>(MX_E_ENCODINGSWITCH);
constexpr HRESULT kEncodingSignature = static_cast<HRESULT>(MX_E_ENCODINGSIGNATURE);
constexpr HRESULT kMaxElementDepth = static_cast<HRESULT>(SC_E_MAXELEMENTDEPTH);

std::string ReasonOf(HRESULT result) {
  switch (result) {
    case kDtdProhibited:
      return "含有文档类型定义 (DTD)，不予读取";
    case kInputEnd:
      return "文件不完整";
    case kEncoding:
    case kEncodingSwitch:
    case kEncodingSignature:
      return "文字编码无法识别";
    case kMaxElementDepth:
      return "元素嵌套太深";
    default:
      return "XML 格式不正确";
  }
}

std::string Text(const WCHAR* text, UINT length) {
  return Narrow(std::wstring_view(text, length));
}

class EventReader {
 public:
  EventReader(IXmlReader& reader, XmlEventSink& sink) : reader_(reader), sink_(sink) {}

  // Stops at the first result other than S_OK: S_FALSE when the input is used up, which SUCCEEDED
  // counts as success, or the first error from the reader or from Hand.
  HRESULT ReadAll() {
    HRESULT result = S_OK;
    XmlNodeType type = XmlNodeType_None;
    while ((result = reader_.Read(&type)) == S_OK) {
      result = Hand(type);
      if (FAILED(result)) {
        return result;
      }
    }
    return result;
  }

 private:
  HRESULT Hand(XmlNodeType type) {
    switch (type) {
      case XmlNodeType_Element:
        return Element();
      case XmlNodeType_EndElement:
        sink_.EndElement();
        return S_OK;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA: {
        const WCHAR* value = nullptr;
        UINT length = 0;
        const HRESULT result = reader_.GetValue(&value, &length);
        if (SUCCEEDED(result)) {
          sink_.Text(Text(value, length));
        }
        return result;
      }
      // Whitespace, comments, processing instructions, the declaration and a document type produce
      // no event.
      default:
        return S_OK;
    }
  }

  // The end of an empty element is no node of its own: it is told right after its start.
  HRESULT Element() {
    // Asked while the reader still stands on the element, before the attribute loop moves it onto
    // the attributes.
    const bool empty = reader_.IsEmptyElement() != FALSE;
    const WCHAR* name = nullptr;
    UINT name_length = 0;
    HRESULT result = reader_.GetLocalName(&name, &name_length);
    if (FAILED(result)) {
      return result;
    }
    // Copied now, because name is reused below for each attribute's name.
    const std::string element = Text(name, name_length);
    // attributes_ is reused from element to element; clearing it makes each start carry only its
    // own attributes.
    attributes_.clear();
    for (result = reader_.MoveToFirstAttribute(); result == S_OK;
         result = reader_.MoveToNextAttribute()) {
      const WCHAR* value = nullptr;
      UINT value_length = 0;
      if (FAILED(result = reader_.GetLocalName(&name, &name_length)) ||
          FAILED(result = reader_.GetValue(&value, &value_length))) {
        return result;
      }
      attributes_.push_back({Text(name, name_length), Text(value, value_length)});
    }
    // The loop ends on S_FALSE after the last attribute or on an error, and an error is passed on
    // before any event is sent.
    if (FAILED(result)) {
      return result;
    }
    sink_.StartElement(element, attributes_);
    if (empty) {
      sink_.EndElement();
    }
    return S_OK;
  }

  IXmlReader& reader_;
  XmlEventSink& sink_;
  std::vector<XmlAttribute> attributes_;
};

}  // namespace

std::optional<std::string> ReadXmlEvents(std::string_view bytes, XmlEventSink& sink) {
  // XmlLite knows no Chinese encoding by itself.
  const std::optional<std::string> decoded = ChineseXmlAsUtf8(bytes);
  if (decoded) {
    bytes = *decoded;
  }
  // Declared before stream and reader, so it is destroyed after both.
  const SystemLibrary library(L"xmllite.dll");
  const auto create = library.Find<decltype(CreateXmlReader)>("CreateXmlReader");
  if (create == nullptr) {
    return "系统的 XML 读取组件 (xmllite.dll) 无法使用";
  }
  ComPtr<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                           static_cast<UINT>(bytes.size())));
  IXmlReader* raw_reader = nullptr;
  if (!stream ||
      FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&raw_reader), nullptr))) {
    return "系统的 XML 读取组件 (xmllite.dll) 无法使用";
  }
  const ComPtr<IXmlReader> reader(raw_reader);
  // DTDs are prohibited and nesting is capped at kMostXmlDepth; a document over either limit fails
  // with a code that ReasonOf names.
  if (FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
      FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, kMostXmlDepth)) ||
      FAILED(reader->SetInput(stream.get()))) {
    return "系统的 XML 读取组件 (xmllite.dll) 无法使用";
  }
  const HRESULT result = EventReader(*reader, sink).ReadAll();
  if (SUCCEEDED(result)) {
    return std::nullopt;
  }
  UINT line = 0;
  // When the line number can't be read or is not above 0, the reason alone is returned.
  if (SUCCEEDED(reader->GetLineNumber(&line)) && line > 0) {
    return "第 " + std::to_string(line) + " 行: " + ReasonOf(result);
  }
  return ReasonOf(result);
}

}  // namespace tarnwick
