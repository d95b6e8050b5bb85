/*
 * Holds the rules that recognise server fields in imported text: the names each field goes by, and
 * what a plausible address and port look like. A label is matched by trimming its blanks, dropping
 * a unit in brackets, lowering its ASCII letters and looking it up in kFieldNames. The user's own
 * assignments are consulted only when no table name matches. FieldTitle and FieldOf map a field to
 * its column title and to the member of ImportedServer it fills. CheckImportedServer applies the
 * address and port rules to a server once all its fields were read.
 */
#include "servers/import_fields.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ascii_text.h"
#include "base/full_width_forms.h"
#include "base/utf8.h"

namespace tarnwick {
namespace {

// The names each field goes by in a provider's mail, a chat, a spreadsheet or another
// program's export. Latin letters are matched without case.
constexpr auto kFieldNames = std::to_array<std::pair<std::string_view, ImportField>>({
    {"ip", ImportField::kAddress},        {"ip地址", ImportField::kAddress},
    {"地址", ImportField::kAddress},      {"服务器", ImportField::kAddress},
    {"服务器ip", ImportField::kAddress},  {"服务器地址", ImportField::kAddress},
    {"主机", ImportField::kAddress},      {"主机名", ImportField::kAddress},
    {"主机地址", ImportField::kAddress},  {"远程地址", ImportField::kAddress},
    {"公网ip", ImportField::kAddress},    {"host", ImportField::kAddress},
    {"hostname", ImportField::kAddress},  {"address", ImportField::kAddress},
    {"server", ImportField::kAddress},    {"端口", ImportField::kPort},
    {"端口号", ImportField::kPort},       {"远程端口", ImportField::kPort},
    {"port", ImportField::kPort},         {"用户", ImportField::kUser},
    {"用户名", ImportField::kUser},       {"账号", ImportField::kUser},
    {"帐号", ImportField::kUser},         {"账户", ImportField::kUser},
    {"登录账号", ImportField::kUser},     {"登录帐号", ImportField::kUser},
    {"登录名", ImportField::kUser},       {"登录用户", ImportField::kUser},
    {"user", ImportField::kUser},         {"username", ImportField::kUser},
    {"login", ImportField::kUser},        {"密码", ImportField::kPassword},
    {"登录密码", ImportField::kPassword}, {"password", ImportField::kPassword},
    {"pass", ImportField::kPassword},     {"到期", ImportField::kExpiry},
    {"到期日", ImportField::kExpiry},     {"到期时间", ImportField::kExpiry},
    {"到期日期", ImportField::kExpiry},   {"过期时间", ImportField::kExpiry},
    {"过期日期", ImportField::kExpiry},   {"expire", ImportField::kExpiry},
    {"expires", ImportField::kExpiry},    {"expiry", ImportField::kExpiry},
    {"备注", ImportField::kRemark},       {"说明", ImportField::kRemark},
    {"note", ImportField::kRemark},       {"notes", ImportField::kRemark},
    {"remark", ImportField::kRemark},     {"description", ImportField::kRemark},
    {"费用", ImportField::kFee},          {"月费", ImportField::kFee},
    {"价格", ImportField::kFee},          {"fee", ImportField::kFee},
    {"cost", ImportField::kFee},          {"price", ImportField::kFee},
    {"分组", ImportField::kGroup},        {"group", ImportField::kGroup},
    {"folder", ImportField::kGroup},      {"归属", ImportField::kLocation},
    {"位置", ImportField::kLocation},     {"location", ImportField::kLocation},
    {"时间", ImportField::kExpiry},
});

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, IsDigit);
}

bool IsIpv4(std::string_view text) {
  int parts = 0;
  while (parts < 4) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    if (!AllDigits(part) || part.size() > 3 || std::stoi(std::string(part)) > 255) {
      return false;
    }
    ++parts;
    if (dot == std::string_view::npos) {
      break;
    }
    text.remove_prefix(dot + 1);
  }
  return parts == 4 && text.find('.') == std::string_view::npos;
}

bool IsHostName(std::string_view text) {
  const auto allowed = [](char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
  };
  return text.size() <= 253 && text.find('.') != std::string_view::npos && text.front() != '.' &&
         text.back() != '.' && text.find("..") == std::string_view::npos &&
         std::ranges::all_of(text, allowed) && !AllDigits(text.substr(text.rfind('.') + 1));
}

// Folds the full-width form at the start of rest into out; the bytes it took, or 0.
std::size_t FoldPunctuation(std::string_view rest, std::string& out) {
  static constexpr std::array<std::pair<std::string_view, char>, 4> kForms = {{
      {"\xEF\xBC\x9A", ':'},  // ：
      {"\xEF\xBC\x8C", ','},  // ，
      {"\xEF\xBC\x9B", ';'},  // ；
      {"\xEF\xBD\x9C", '|'},  // ｜
  }};
  // Each form in the table is a multi-byte UTF-8 sequence replaced by one ASCII byte. The returned
  // count tells the caller how many input bytes to skip.
  for (const auto& [form, ascii] : kForms) {
    if (rest.starts_with(form)) {
      out += ascii;
      return form.size();
    }
  }
  return 0;
}

// The label without a unit in brackets after it: "费用(元)" gives "费用".
std::string_view WithoutUnit(std::string_view label) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kBrackets = {{
      {"(", ")"}, {"\xEF\xBC\x88", "\xEF\xBC\x89"},  // （ ）
  }};
  // rfind splits at the last opening bracket, and only when the label ends with the matching
  // closing one, so "月费（美元）" gives "月费". at > 0 keeps a label that is only a bracketed text, such
  // as "(元)", as it is.
  for (const auto& [open, close] : kBrackets) {
    const std::size_t at = label.rfind(open);
    if (label.ends_with(close) && at != std::string_view::npos && at > 0) {
      return TrimBlanks(label.substr(0, at));
    }
  }
  return label;
}

}  // namespace

std::optional<ImportField> FieldNamed(std::string_view label) {
  // The names of the table are in lower case.
  const std::string folded = LowerAscii(WithoutUnit(TrimBlanks(label)));
  for (const auto& [name, field] : kFieldNames) {
    if (folded == name) {
      return field;
    }
  }
  return std::nullopt;
}

std::optional<ImportField> FieldNamed(std::string_view label, const AssignedFields& assigned) {
  if (const std::optional<ImportField> field = FieldNamed(label)) {
    return field;
  }
  // The user's assignments are keyed by the trimmed label only, neither lowered nor stripped of a
  // unit, so "Foo" and "foo" are different keys.
  const auto found = assigned.find(TrimBlanks(label));
  return found == assigned.end() ? std::nullopt : std::optional<ImportField>(found->second);
}

bool LooksLikeFieldName(std::string_view text) {
  // The 12 are counted in decoded UTF-8 characters, not bytes, so a Chinese label of 12 characters
  // (36 bytes) still passes.
  constexpr std::size_t kMostCharacters = 12;
  constexpr std::string_view kNotInNames = "0123456789 \t.@/\\:";
  if (text.empty() || text.find_first_of(kNotInNames) != std::string_view::npos) {
    return false;
  }
  std::size_t characters = 0;
  for (; !text.empty(); ++characters) {
    text.remove_prefix(DecodeUtf8(text).length);
  }
  return characters <= kMostCharacters;
}

std::string_view FieldTitle(ImportField field) {
  switch (field) {
    case ImportField::kAddress:
      return "地址";
    case ImportField::kPort:
      return "端口";
    case ImportField::kUser:
      return "用户";
    case ImportField::kPassword:
      return "密码";
    case ImportField::kRemark:
      return "备注";
    case ImportField::kLocation:
      return "归属";
    case ImportField::kExpiry:
      return "到期时间";
    case ImportField::kFee:
      return "费用";
    case ImportField::kGroup:
      break;
  }
  // Reached for kGroup, and for any value the switch does not name.
  return "分组";
}

std::string& FieldOf(ImportedServer& server, ImportField field) {
  switch (field) {
    case ImportField::kAddress:
      return server.address;
    case ImportField::kPort:
      return server.port;
    case ImportField::kUser:
      return server.user;
    case ImportField::kPassword:
      return server.password;
    case ImportField::kRemark:
      return server.remark;
    case ImportField::kLocation:
      return server.location;
    case ImportField::kExpiry:
      return server.expiry;
    case ImportField::kFee:
      return server.fee;
    case ImportField::kGroup:
      break;
  }
  // Reached for kGroup, and for any value the switch does not name.
  return server.group;
}

bool LooksLikeAddress(std::string_view text) {
  return !text.empty() && (IsIpv4(text) || IsHostName(text));
}

bool IsPortText(std::string_view text) {
  return AllDigits(text) && text.size() <= 5 && std::stoi(std::string(text)) >= 1 &&
         std::stoi(std::string(text)) <= 65535;
}

void SetAddressAndPort(ImportedServer& server, std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && text.find(':') == colon) {
    server.address = std::string(TrimBlanks(text.substr(0, colon)));
    server.port = std::string(TrimBlanks(text.substr(colon + 1)));
    return;
  }
  server.address = std::string(text);
}

// Returns the first problem found, in this order: address missing, address malformed, port
// malformed. An empty port is allowed. The quoted text is cut to its first 64 or 16 bytes.
std::string CheckImportedServer(const ImportedServer& server) {
  if (server.address.empty()) {
    return "没有地址";
  }
  if (!LooksLikeAddress(server.address)) {
    return "地址不对: " + server.address.substr(0, 64);
  }
  if (!server.port.empty() && !IsPortText(server.port)) {
    return "端口不对: " + server.port.substr(0, 16);
  }
  return {};
}

// Works in two passes: FoldFullWidthForms first, then the punctuation forms from the start of each
// remaining position. A byte that starts no known form is copied as it is, so other multi-byte
// characters pass through unchanged, one byte at a time.
std::string FoldImportText(std::string_view utf8) {
  const std::string digits = FoldFullWidthForms(utf8);
  std::string folded;
  folded.reserve(digits.size());
  std::size_t i = 0;
  while (i < digits.size()) {
    if (const std::size_t taken = FoldPunctuation(std::string_view(digits).substr(i), folded)) {
      i += taken;
    } else {
      folded += digits[i++];
    }
  }
  return folded;
}

}  // namespace tarnwick
