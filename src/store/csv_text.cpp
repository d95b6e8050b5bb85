/*
 * Reads and writes CSV text. FindCsvSeparator picks the separator from the first line. ReadCsv
 * splits the text into rows by tracking quotes and takes off the text mark that AppendCsvRow puts
 * on formula-like cells. AppendCsvRow quotes fields that would otherwise split or lose their
 * blanks. NeedsTextMark serves both writing and reading, so the two stay in step.
 */
#include "store/csv_text.h"

#include <algorithm>
#include <array>

namespace tarnwick {
namespace {

constexpr char kTextMark = '\'';

// Whether a cell is written with the text mark: it begins with a character that a
// spreadsheet takes for the start of a formula, or with the mark itself.
bool NeedsTextMark(std::string_view cell) {
  return !cell.empty() &&
         std::string_view("=+-@\t\r'").find(cell.front()) != std::string_view::npos;
}

// Takes off the mark that AppendCsvRow put on a cell, and no other leading "'".
void TakeOffTextMark(std::string& cell) {
  // The size check keeps a lone "'" as it is. "'=1" becomes "=1", but "'abc" stays, because only a
  // cell that NeedsTextMark would have marked can carry the mark.
  if (cell.size() > 1 && cell.front() == kTextMark &&
      NeedsTextMark(std::string_view(cell).substr(1))) {
    cell.erase(0, 1);
  }
}

// An empty line yields a row of one empty cell; a line of separators alone gives several empty
// cells and is kept.
bool IsBlankRow(const CsvRow& row) {
  return row.size() == 1 && row.front().empty();
}

bool NeedsQuotes(std::string_view field, char separator) {
  return field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

}  // namespace

char FindCsvSeparator(std::string_view text) {
  std::array<std::size_t, 3> counts{};
  static constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '\r' || c == '\n')) {
      break;
    } else if (!quoted) {
      for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        counts[i] += c == kSeparators[i] ? 1 : 0;
      }
    }
  }
  const auto most = std::ranges::max_element(counts);
  // Ties go to the earliest separator in the list, since max_element returns the first largest:
  // one comma and one semicolon pick the comma.
  return *most == 0 ? ',' : kSeparators[static_cast<std::size_t>(most - counts.begin())];
}

CsvTable ReadCsv(std::string_view text, char separator, std::size_t max_rows) {
  CsvTable table;
  CsvRow row(1);
  bool quoted = false;
  const auto end_row = [&] {
    if (!IsBlankRow(row)) {
      std::ranges::for_each(row, TakeOffTextMark);
      table.rows.push_back(std::move(row));
    }
    row.assign(1, {});
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        row.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        row.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      row.emplace_back();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      end_row();
      // Reading stops after max_rows + 1 rows, which is enough to know the table was cut without
      // splitting the rest of the text.
      if (table.rows.size() > max_rows) {
        break;
      }
    } else {
      row.back() += c;
    }
  }
  end_row();
  if (table.rows.size() > max_rows) {
    table.rows.resize(max_rows);
    table.cut = true;
  }
  return table;
}

void AppendCsvRow(std::string& out, std::span<const std::string> fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      out += separator;
    }
    const std::string cell = NeedsTextMark(fields[i]) ? kTextMark + fields[i] : fields[i];
    if (!NeedsQuotes(cell, separator)) {
      out += cell;
      continue;
    }
    out += '"';
    for (const char c : cell) {
      out += c;
      if (c == '"') {
        out += '"';
      }
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace tarnwick
