// The CSV and JSON readers behind import and the table's paste.
#include <gtest/gtest.h>

#include "dataio/Delimited.h"
#include "dataio/Json.h"

namespace didevu {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// Drops each line's number and keeps only its fields, for comparing whole parses.
Lines FieldsOf(const DelimitedText& parsed) {
  Lines lines;
  for (const auto& l : parsed.lines) lines.push_back(l.fields);
  return lines;
}

TEST(DelimitedTest, ReadsWhatSpreadsheetsWrite) {
  struct Case {
    std::string text;
    Lines lines;
  };
  // The cases cover CRLF, a BOM with LF and no final line end, a separator and doubled quotes
  // inside quotes, a line break inside quotes, a skipped blank line, and empty fields.
  const Case cases[] = {
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"\xEF\xBB\xBF" "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},          // BOM, LF, no last line end
      {"\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}},  // separator and quotes inside
      {"\"two\r\nlines\",x\r\n\r\ny,\n", {{"two\r\nlines", "x"}, {"y", ""}}},  // blank line skipped
      {",,\n", {{"", "", ""}}},
  };
  for (const Case& c : cases) {
    const DelimitedText parsed = ParseDelimited(c.text, ',');
    EXPECT_EQ(parsed.error, "") << c.text;
    EXPECT_EQ(FieldsOf(parsed), c.lines) << c.text;
  }
  // Line numbers count the line ends inside quoted fields.
  EXPECT_EQ(ParseDelimited("\"a\nb\"\nc\n", ',').lines[1].lineNumber, 3);
  // A copied block: TAB between cells.
  EXPECT_EQ(FieldsOf(ParseDelimited("1\t\"a\tb\"\r\n", '\t')), (Lines{{"1", "a\tb"}}));
}

TEST(DelimitedTest, RefusesBrokenQuotingAndQuotesBackWhatItReads) {
  EXPECT_EQ(ParseDelimited("a\n\"open,b\n", ',').errorLine, 2);
  // Text after a closing quote and before the separator is refused.
  EXPECT_NE(ParseDelimited("\"a\"b,c\n", ',').error, "");
  // Whatever QuoteDelimited writes, including an empty field and a line break, reads back as the
  // same field when another field follows it.
  for (std::string field : {"plain", "1,5", "q\"q", "two\nlines", ""}) {
    const auto parsed = ParseDelimited(QuoteDelimited(field, ',') + ",x", ',');
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(parsed.lines[0].fields[0], field);
  }
}

TEST(JsonTest, ReadsValuesEscapesAndRefusesBrokenText) {
  const JsonParse parsed = ParseJson(
      "[{\"row\": 3, \"name\": \"a\\\"b\\\\c\\n\", \"value\": \"\\u0001\\u0416\\ud83d\\ude00\"},"
      " true, null, -1.5e3]");
  ASSERT_EQ(parsed.error, "");
  const JsonValue& object = parsed.value.items.at(0);
  EXPECT_EQ(object.Find("row")->text, "3");
  EXPECT_EQ(object.Find("name")->text, "a\"b\\c\n");
  EXPECT_EQ(object.Find("value")->text, "\x01\xD0\x96\xF0\x9F\x98\x80");
  EXPECT_EQ(parsed.value.items.at(3).text, "-1.5e3");

  for (std::string bad : std::vector<std::string>{"[1,", "{\"a\" 1}", "\"open", "[1] x", "\"\\ud800\"", "\"\\u12\"",
                          "tru", "\"a\nb\"", std::string(200, '[')}) {
    EXPECT_NE(ParseJson(bad).error, "") << bad;
  }
  // errorLine counts line breaks, so the stray } on the third line is reported at 3.
  EXPECT_EQ(ParseJson("[\n1,\n}").errorLine, 3);
}

}  // namespace
}  // namespace didevu
