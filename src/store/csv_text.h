// Comma-separated values as spreadsheets write them (RFC 4180): fields in double quotes
// may hold the separator, line breaks and quotes (doubled); lines end in CRLF, LF or CR.
//
// A spreadsheet takes a cell that begins with "=", "+", "-", "@", a tab or a CR for a
// formula, so such a cell is written with a leading "'" and shows as text. A cell that
// begins with "'" itself gets the mark too, so the mark is taken off again only where it
// was put: a cell read back loses one leading "'" when one of those characters (or "'")
// follows it, and is left alone otherwise.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

using CsvRow = std::vector<std::string>;

// The separator of a text, found on its first line outside quotes: the one of ",", ";"
// and tab that stands there most often; "," when none does.
char FindCsvSeparator(std::string_view text);

struct CsvTable {
  std::vector<CsvRow> rows;  // blank lines left out
  bool cut = false;          // the text held more than max_rows rows
};

// The rows of a UTF-8 text, at most max_rows of them, each cell without its text mark. A
// quote left open runs to the end.
CsvTable ReadCsv(std::string_view text, char separator, std::size_t max_rows);

// Appends one row ended by CRLF, each cell with its text mark where it needs one; a field
// is quoted when it holds the separator, a quote, a line break or blanks at either end.
void AppendCsvRow(std::string& out, std::span<const std::string> fields, char separator = ',');

}  // namespace tarnwick
