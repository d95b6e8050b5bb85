/*
 * Checks the CSV reader and writer. ReadCsv splits text into rows with a given separator and row
 * limit, and FindCsvSeparator picks the separator from the first line. AppendCsvRow writes rows
 * that read back unchanged, marking with a leading apostrophe any cell a spreadsheet would take
 * for a formula. DecodeOutsideText turns UTF-8, UTF-16 and code page text into UTF-8.
 */
#include "store/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/outside_text.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

TEST(CsvTextTest, ReadsQuotedFieldsLineBreaksAndEveryLineEnding) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<CsvRow> rows;
  };
  // Blank lines give no row, and CR alone, LF alone and CRLF each end a row.
  const std::vector<Case> cases = {
      {"plain rows, CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"LF and CR, no end", "a,b\nc\rd", {{"a", "b"}, {"c"}, {"d"}}},
      {"quotes hold the separator, a line break and a doubled quote",
       "\"x,1\",\"two\r\nlines\",\"say \"\"hi\"\"\"\n",
       {{"x,1", "two\r\nlines", "say \"hi\""}}},
      {"empty fields and blank lines", "a,,\n\n,b\n", {{"a", "", ""}, {"", "b"}}},
      {"a quote left open runs to the end", "a,\"b\nc", {{"a", "b\nc"}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    const CsvTable table = ReadCsv(c.text, ',', 100);
    EXPECT_EQ(table.rows, c.rows) << c.name;
    EXPECT_FALSE(table.cut) << c.name;
  }
}

TEST(CsvTextTest, TheSeparatorIsTheCommonestOnTheFirstLineOutsideQuotes) {
  EXPECT_EQ(FindCsvSeparator("a;b;c\n1,2,3,4,5\n"), ';');
  EXPECT_EQ(FindCsvSeparator("\"x;y;z\",b\n"), ',');
  EXPECT_EQ(FindCsvSeparator("IP\tPort\tUser\n"), '\t');
  // With no candidate on the line, the comma is the default.
  EXPECT_EQ(FindCsvSeparator("one column\n"), ',');
}

TEST(CsvTextTest, RowsBeyondTheLimitAreCutAndTold) {
  const CsvTable table = ReadCsv("1\n2\n3\n4\n", ',', 2);
  EXPECT_EQ(table.rows, (std::vector<CsvRow>{{"1"}, {"2"}}));
  EXPECT_TRUE(table.cut);
  // Exactly as many rows as the limit is not cut; only a further row sets cut.
  EXPECT_FALSE(ReadCsv("1\n2\n", ',', 2).cut);
}

TEST(CsvTextTest, WrittenRowsReadBackAsTheyWere) {
  const std::vector<CsvRow> rows = {{"plain", "with,comma", "with \"quote\""},
                                    {" blank around ", "two\r\nlines", ""},
                                    {"中文", "x;y", "end"}};
  for (const char separator : {',', ';'}) {
    std::string text;
    for (const CsvRow& row : rows) {
      AppendCsvRow(text, row, separator);
    }
    // Each row ends with CRLF, the last one included.
    EXPECT_TRUE(text.ends_with("end\r\n"));
    EXPECT_EQ(ReadCsv(text, separator, 100).rows, rows) << separator;
  }
}

TEST(CsvTextTest, ACellASpreadsheetWouldTakeForAFormulaIsWrittenAsTextAndReadBackExact) {
  struct Case {
    std::string cell;
    std::string written;  // the row as written with ","
  };
  // A cell starting with =, +, -, @, tab or CR gets an apostrophe first, and one starting with an
  // apostrophe gets a second, so reading back removes only the added one; the CR cell is also
  // quoted since it holds a line break.
  const std::vector<Case> cases = {
      {"=1+2", "'=1+2\r\n"},
      {"+86 138", "'+86 138\r\n"},
      {"-5", "'-5\r\n"},
      {"@SUM(A1)", "'@SUM(A1)\r\n"},
      {"\tindented", "'\tindented\r\n"},
      {"\rreturn", "\"'\rreturn\"\r\n"},
      {"'quoted remark", "''quoted remark\r\n"},
      {"'", "''\r\n"},
      {"a=b", "a=b\r\n"},
      {"plain", "plain\r\n"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendCsvRow(text, std::vector<std::string>{c.cell});
    EXPECT_EQ(text, c.written) << c.cell;
    EXPECT_EQ(ReadCsv(text, ',', 10).rows, std::vector<CsvRow>{{c.cell}}) << c.cell;
  }
}

TEST(CsvTextTest, OnlyTheMarkBeforeAFormulaCharacterOrAnotherMarkIsTakenOff) {
  // "'abc" and "x'" keep their apostrophe because it does not come before a formula character or
  // another apostrophe, while "'''" loses just the first.
  EXPECT_EQ(ReadCsv("'=x,'abc,\"'-1\",'',''',x'\n", ',', 10).rows,
            (std::vector<CsvRow>{{"=x", "'abc", "-1", "'", "''", "x'"}}));
}

TEST(OutsideTextTest, EveryUsualFormReadsAsUtf8) {
  const std::string text = "地址,端口\n";
  std::string utf16le = "\xFF\xFE";
  std::string utf16be = "\xFE\xFF";
  // Builds both UTF-16 forms by hand, each after its byte-order mark, splitting every unit into
  // its low and high bytes in the two orders.
  for (const char16_t unit : std::u16string(u"地址,端口\n")) {
    utf16le += static_cast<char>(unit & 0xFF);
    utf16le += static_cast<char>(unit >> 8);
    utf16be += static_cast<char>(unit >> 8);
    utf16be += static_cast<char>(unit & 0xFF);
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {{"UTF-8", text},
                                   {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text},
                                   {"UTF-16LE", utf16le},
                                   {"UTF-16BE", utf16be},
                                   {"the Chinese code page", Utf8ToAnsi(text)}};
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeOutsideText(c.bytes), text) << c.name;
  }
  EXPECT_EQ(DecodeOutsideText("\xFF\xFE\x3D\xD8x"), "\xEF\xBF\xBD\xEF\xBF\xBD")
      << "a lone surrogate and half a unit";
}

}  // namespace
}  // namespace tarnwick
