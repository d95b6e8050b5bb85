#include "servers/pasted_servers.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "servers/import_fields.h"

namespace tarnwick {
namespace {

constexpr std::string_view kBlanks = " \t";
// What may stand between two labelled values on one line.
constexpr std::string_view kPairGaps = " \t,;|";

std::string_view Trim(std::string_view text, std::string_view around = kBlanks) {
  const std::size_t first = text.find_first_not_of(around);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(around) - first + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

// --- labelled lines ---------------------------------------------------------------

struct LabelledValue {
  ImportField field;
  std::string value;
};

// The pieces of a line between its colons: a piece whose last word is a label starts
// the value of that field, which runs over the following pieces (a value such as
// "1.2.3.4:3389" holds a colon) up to the next label.
std::vector<LabelledValue> LabelledValues(std::string_view line) {
  const std::vector<std::string_view> pieces = Split(line, ":");
  std::vector<LabelledValue> values;
  std::optional<ImportField> open;
  std::string value;
  bool first_piece = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view own = pieces[i];
    std::optional<ImportField> next;
    if (i + 1 < pieces.size()) {
      const std::string_view piece = Trim(pieces[i], kPairGaps);
      const std::size_t gap = piece.find_last_of(kPairGaps);
      const std::string_view word = gap == std::string_view::npos ? piece : piece.substr(gap + 1);
      next = FieldNamed(word);
      if (next) {
        own = piece.substr(0, piece.size() - word.size());
      }
    }
    if (open) {
      value += first_piece ? "" : ":";
      value += own;
      first_piece = false;
    }
    if (next) {
      if (open) {
        values.push_back({*open, std::string(Trim(value, kPairGaps))});
      }
      open = next;
      value.clear();
      first_piece = true;
    }
  }
  if (open) {
    values.push_back({*open, std::string(Trim(value, kPairGaps))});
  }
  return values;
}

bool HoldsAnything(const ImportedServer& server) {
  return server != ImportedServer{};
}

void Finish(ImportedServer& server, std::vector<ImportedServer>& servers) {
  if (HoldsAnything(server)) {
    server.problem = CheckImportedServer(server);
    servers.push_back(std::move(server));
  }
  server = {};
}

std::vector<ImportedServer> ReadLabelledBlocks(std::span<const std::string_view> lines) {
  std::vector<ImportedServer> servers;
  ImportedServer server;
  for (const std::string_view line : lines) {
    if (Trim(line).empty()) {
      Finish(server, servers);
      continue;
    }
    for (const LabelledValue& labelled : LabelledValues(line)) {
      if (labelled.field == ImportField::kAddress) {
        if (!server.address.empty()) {
          Finish(server, servers);
        }
        SetAddressAndPort(server, labelled.value);
      } else {
        FieldOf(server, labelled.field) = labelled.value;
      }
    }
  }
  Finish(server, servers);
  return servers;
}

// --- one server per line ----------------------------------------------------------

std::string_view AddressPartOf(std::string_view field) {
  field = Trim(field);
  const std::size_t colon = field.find(':');
  return colon == std::string_view::npos ? field : field.substr(0, colon);
}

std::size_t FieldNames(std::span<const std::string_view> fields) {
  std::size_t named = 0;
  for (const std::string_view field : fields) {
    named += FieldNamed(field).has_value() ? 1 : 0;
  }
  return named;
}

std::vector<std::string_view> SplitOnBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    const std::size_t end = line.find_first_of(kBlanks, start);
    fields.push_back(line.substr(start, end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kBlanks, end);
  }
  return fields;
}

std::vector<std::string_view> SplitTrimmed(std::string_view line, std::string_view separator) {
  if (separator.empty()) {
    return SplitOnBlanks(line);
  }
  std::vector<std::string_view> fields = Split(line, separator);
  for (std::string_view& field : fields) {
    field = Trim(field);
  }
  return fields;
}

// The separator of a line: a tab (a spreadsheet's), else the first of the others that
// leaves an address (or a column name) in the first field, so that a comma inside a
// remark does not split the line; empty for runs of blanks.
std::string_view SeparatorOf(std::string_view line) {
  static constexpr std::array<std::string_view, 5> kSeparators = {"\t", "----", "|", ";", ","};
  for (const std::string_view separator : kSeparators) {
    if (line.find(separator) == std::string_view::npos) {
      continue;
    }
    const std::vector<std::string_view> fields = SplitTrimmed(line, separator);
    if (separator == "\t" || LooksLikeAddress(AddressPartOf(fields.front())) ||
        FieldNames(fields) >= 2) {
      return separator;
    }
  }
  return {};
}

std::string Joined(std::span<const std::string_view> fields) {
  std::string text;
  for (const std::string_view field : fields) {
    if (!field.empty()) {
      text += text.empty() ? "" : " ";
      text += field;
    }
  }
  return text;
}

ImportedServer ServerInOrder(std::span<const std::string_view> fields) {
  ImportedServer server;
  SetAddressAndPort(server, fields[0]);
  std::size_t next = 1;
  if (server.port.empty() && fields.size() >= 4 && IsPortText(fields[1])) {
    server.port = std::string(fields[1]);
    next = 2;
  }
  if (next < fields.size()) {
    server.user = std::string(fields[next++]);
  }
  if (next < fields.size()) {
    server.password = std::string(fields[next++]);
  }
  server.remark = Joined(fields.subspan(next));
  return server;
}

using Columns = std::vector<std::optional<ImportField>>;

ImportedServer ServerInColumns(std::span<const std::string_view> fields, const Columns& columns) {
  ImportedServer server;
  for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
    if (!columns[i]) {
      continue;
    }
    if (*columns[i] == ImportField::kAddress) {
      SetAddressAndPort(server, fields[i]);
    } else {
      FieldOf(server, *columns[i]) = std::string(fields[i]);
    }
  }
  return server;
}

std::optional<Columns> HeaderColumns(std::span<const std::string_view> fields) {
  if (FieldNames(fields) < 2 || LooksLikeAddress(AddressPartOf(fields[0]))) {
    return std::nullopt;
  }
  Columns columns;
  for (const std::string_view field : fields) {
    columns.push_back(FieldNamed(field));
  }
  return columns;
}

// A first line that names the columns sets their order and the separator of every line.
std::vector<ImportedServer> ReadServerLines(std::span<const std::string_view> lines) {
  std::vector<ImportedServer> servers;
  std::optional<Columns> columns;
  std::string_view header_separator;
  bool first = true;
  for (const std::string_view line : lines) {
    if (Trim(line).empty()) {
      continue;
    }
    const std::vector<std::string_view> fields =
        SplitTrimmed(line, columns ? header_separator : SeparatorOf(line));
    if (first) {
      first = false;
      if ((columns = HeaderColumns(fields))) {
        header_separator = SeparatorOf(line);
        continue;
      }
    }
    ImportedServer server = columns ? ServerInColumns(fields, *columns) : ServerInOrder(fields);
    server.problem = CheckImportedServer(server);
    servers.push_back(std::move(server));
  }
  return servers;
}

}  // namespace

std::vector<ImportedServer> ReadPastedServers(std::string_view utf8) {
  const std::string text = FoldImportText(utf8);
  const std::vector<std::string_view> lines = SplitLines(text);
  for (const std::string_view line : lines) {
    if (!LabelledValues(line).empty()) {
      return ReadLabelledBlocks(lines);
    }
  }
  return ReadServerLines(lines);
}

}  // namespace tarnwick
