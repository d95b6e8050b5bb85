#include "servers/pasted_servers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// --- labelled lines ---------------------------------------------------------------

struct LabelledValue {
  std::optional<ImportField> field;  // nullopt for a label no rule knows
  std::string label;
  std::string value;
};

// Whether the word before a colon starts a value: a field's name, or a label no rule
// knows that starts the line, or that follows a gap and holds a character beyond ASCII (a
// Latin word inside a value is more likely a part of it, as in a password).
struct LabelWord {
  std::optional<ImportField> field;
  bool starts = false;
};
LabelWord LabelOf(std::string_view word, bool after_gap, std::string_view next_piece,
                  const AssignedFields& assigned) {
  if (const std::optional<ImportField> field = FieldNamed(word, assigned)) {
    return {field, true};
  }
  const bool unknown =
      LooksLikeFieldName(word) && !next_piece.starts_with("//") && (!after_gap || !IsAscii(word));
  return {std::nullopt, unknown};
}

// The pieces of a line between its colons: a piece whose last word is a label starts the
// value of that label, which runs over the following pieces (a value such as
// "1.2.3.4:3389" holds a colon) up to the next label.
std::vector<LabelledValue> LabelledValues(std::string_view line, const AssignedFields& assigned) {
  const std::vector<std::string_view> pieces = Split(line, ":");
  std::vector<LabelledValue> values;
  std::optional<LabelledValue> open;
  bool first_piece = true;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view own = pieces[i];
    std::optional<LabelledValue> next;
    if (i + 1 < pieces.size()) {
      const std::string_view piece = Trim(pieces[i], kPairGaps);
      const std::size_t gap = piece.find_last_of(kPairGaps);
      const std::string_view word = gap == std::string_view::npos ? piece : piece.substr(gap + 1);
      const bool after_gap = gap != std::string_view::npos || i > 0;
      if (const LabelWord label = LabelOf(word, after_gap, pieces[i + 1], assigned); label.starts) {
        next = LabelledValue{label.field, std::string(word), {}};
        own = piece.substr(0, piece.size() - word.size());
      }
    }
    if (open) {
      open->value += first_piece ? "" : ":";
      open->value += own;
      first_piece = false;
    }
    if (next) {
      if (open) {
        open->value = std::string(Trim(open->value, kPairGaps));
        values.push_back(std::move(*open));
      }
      open = std::move(next);
      first_piece = true;
    }
  }
  if (open) {
    open->value = std::string(Trim(open->value, kPairGaps));
    values.push_back(std::move(*open));
  }
  return values;
}

bool HasKnownLabel(std::span<const LabelledValue> values) {
  return std::ranges::any_of(values,
                             [](const LabelledValue& value) { return value.field.has_value(); });
}

// --- rows and tables --------------------------------------------------------------

std::string_view AddressPartOf(std::string_view field) {
  field = Trim(field);
  const std::size_t colon = field.find(':');
  return colon == std::string_view::npos ? field : field.substr(0, colon);
}

// Four numbers with dots between them, as a mistyped IPv4 address.
bool IsDottedNumbers(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ".");
  return parts.size() == 4 && std::ranges::all_of(parts, [](std::string_view part) {
           return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
         });
}

// A field that is meant as an address, right or wrong: it starts a row.
bool IsAddressAttempt(std::string_view field) {
  const std::string_view address = AddressPartOf(field);
  return LooksLikeAddress(address) || IsDottedNumbers(address);
}

std::size_t FieldNames(std::span<const std::string_view> fields, const AssignedFields& assigned) {
  return static_cast<std::size_t>(std::ranges::count_if(
      fields, [&](std::string_view field) { return FieldNamed(field, assigned).has_value(); }));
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

std::size_t FilledFields(std::span<const std::string_view> fields) {
  return static_cast<std::size_t>(
      std::ranges::count_if(fields, [](std::string_view field) { return !field.empty(); }));
}

// The separator of a line: a tab (a spreadsheet's), else the first of the others that
// leaves an address (or a column name) in the first field, so that a comma inside a
// remark does not split the line; empty for runs of blanks.
std::string_view SeparatorOf(std::string_view line, const AssignedFields& assigned) {
  static constexpr std::array<std::string_view, 5> kSeparators = {"\t", "----", "|", ";", ","};
  for (const std::string_view separator : kSeparators) {
    if (line.find(separator) == std::string_view::npos) {
      continue;
    }
    const std::vector<std::string_view> fields = SplitTrimmed(line, separator);
    if (separator == "\t" || IsAddressAttempt(fields.front()) ||
        FieldNames(fields, assigned) >= 2) {
      return separator;
    }
  }
  return {};
}

// The fields of a line split by a tab, "----" or "|" into three filled fields or more:
// a row whatever its first field holds. Empty for a line of another shape.
std::vector<std::string_view> RowFields(std::string_view line) {
  static constexpr std::array<std::string_view, 3> kRowSeparators = {"\t", "----", "|"};
  for (const std::string_view separator : kRowSeparators) {
    if (line.find(separator) != std::string_view::npos) {
      std::vector<std::string_view> fields = SplitTrimmed(line, separator);
      if (FilledFields(fields) >= 3) {
        return fields;
      }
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

struct Table {
  Columns columns;
  std::string_view separator;
  std::size_t header = 0;                 // the line that names the columns
  std::vector<std::string_view> unknown;  // its names no rule knows
  std::size_t rows = 0;
};

// --- the whole text ---------------------------------------------------------------

class PasteReader {
 public:
  // written: the lines as the source writes them, full-width forms unfolded.
  PasteReader(const AssignedFields& assigned, std::vector<std::string_view> written)
      : assigned_(assigned), written_(std::move(written)) {}

  ImportedServers Read(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::vector<LabelledValue>> values;
    values.reserve(lines.size());
    for (const std::string_view line : lines) {
      values.push_back(LabelledValues(line, assigned_));
    }
    // A label no rule knows is told when its paragraph holds a label of a field.
    std::size_t paragraph = 0;
    while (paragraph < lines.size()) {
      std::size_t end = paragraph;
      bool labelled = false;
      while (end < lines.size() && !Trim(lines[end]).empty()) {
        labelled = labelled || HasKnownLabel(values[end]);
        ++end;
      }
      for (std::size_t i = paragraph; i < end; ++i) {
        ReadLine(i, lines[i], values[i], labelled);
      }
      EndBlockAndTable();
      paragraph = end + 1;
    }
    return std::move(read_);
  }

 private:
  void ReadLine(std::size_t index, std::string_view line, std::span<const LabelledValue> values,
                bool labelled) {
    if (table_ && ReadTableRow(line)) {
      return;
    }
    EndTable();
    const std::string_view separator = SeparatorOf(line, assigned_);
    const std::vector<std::string_view> fields = SplitTrimmed(line, separator);
    if (IsAddressAttempt(fields.front())) {
      EndBlock();
      Add(ServerInOrder(fields));
    } else if (HasKnownLabel(values)) {
      ReadLabelled(index, values);
    } else if (StartsTable(index, separator, fields)) {
      EndBlock();
    } else if (const std::vector<std::string_view> row = RowFields(line); !row.empty()) {
      EndBlock();
      Add(ServerInOrder(row));
    } else {
      if (labelled) {
        for (const LabelledValue& value : values) {
          if (!value.value.empty()) {
            AddUnknownName(value.label);
          }
        }
      }
      AddOtherLine(index);
    }
  }

  void ReadLabelled(std::size_t index, std::span<const LabelledValue> values) {
    bool filled = false;
    for (const LabelledValue& labelled : values) {
      if (!labelled.field) {
        if (!labelled.value.empty()) {
          AddUnknownName(labelled.label);
        }
        continue;
      }
      filled = filled || !labelled.value.empty();
      if (!FieldNamed(labelled.label)) {
        AddUnknownName(labelled.label);  // the user gave it its field
      }
      if (*labelled.field == ImportField::kAddress) {
        if (!block_.address.empty()) {
          EndBlock();
        }
        SetAddressAndPort(block_, labelled.value);
      } else {
        FieldOf(block_, *labelled.field) = labelled.value;
      }
    }
    if (!filled) {
      AddOtherLine(index);
    }
  }

  // A line that names two columns or more, the first of them no address.
  bool StartsTable(std::size_t index, std::string_view separator,
                   std::span<const std::string_view> fields) {
    if (FieldNames(fields, assigned_) < 2) {
      return false;
    }
    Table table{{}, separator, index, {}, 0};
    for (const std::string_view field : fields) {
      table.columns.push_back(FieldNamed(field, assigned_));
      if (!FieldNamed(field) && !field.empty()) {
        table.unknown.push_back(field);
      }
    }
    table_ = std::move(table);
    return true;
  }

  // A line under the table's header that splits into its columns: a row when the
  // address column holds an address (right or wrong), or when a spreadsheet's line has
  // every column.
  bool ReadTableRow(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTrimmed(line, table_->separator);
    if (fields.size() < 2) {
      return false;
    }
    const auto address = std::ranges::find(table_->columns, ImportField::kAddress);
    const auto column = static_cast<std::size_t>(address - table_->columns.begin());
    const bool addressed = column < fields.size() && IsAddressAttempt(fields[column]);
    const bool whole = table_->separator == "\t" && fields.size() == table_->columns.size() &&
                       FilledFields(fields) >= 2;
    if (!addressed && !whole) {
      return false;
    }
    if (table_->rows++ == 0) {
      for (const std::string_view name : table_->unknown) {
        AddUnknownName(name);
      }
    }
    Add(ServerInColumns(fields, table_->columns));
    return true;
  }

  void Add(ImportedServer server) {
    if (read_.servers.size() >= kMostImportedRows) {
      read_.cut = true;
      return;
    }
    server.problem = CheckImportedServer(server);
    read_.servers.push_back(std::move(server));
  }

  void AddUnknownName(std::string_view name) {
    name = Trim(name);
    if (std::ranges::find(read_.unknown_names, name) == read_.unknown_names.end()) {
      read_.unknown_names.emplace_back(name);
    }
  }

  void AddOtherLine(std::size_t index) { read_.other_lines.emplace_back(Trim(written_[index])); }

  void EndBlock() {
    if (block_ != ImportedServer{}) {
      Add(std::move(block_));
    }
    block_ = {};
  }

  // A header without a row under it is no table: its line is one of the others.
  void EndTable() {
    if (table_ && table_->rows == 0) {
      AddOtherLine(table_->header);
    }
    table_.reset();
  }

  void EndBlockAndTable() {
    EndBlock();
    EndTable();
  }

  const AssignedFields& assigned_;
  std::vector<std::string_view> written_;
  ImportedServers read_;
  ImportedServer block_;
  std::optional<Table> table_;
};

}  // namespace

ImportedServers ReadPastedServers(std::string_view utf8, const AssignedFields& assigned) {
  // Folding keeps every line end, so the lines of both texts stand at the same numbers.
  const std::string text = FoldImportText(utf8);
  return PasteReader(assigned, SplitLines(utf8)).Read(text);
}

}  // namespace tarnwick
