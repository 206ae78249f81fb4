// Reading delimited text as spreadsheet programs write it: fields split by
// a separator (',' for CSV, TAB for a copied block), a field in double
// quotes may hold the separator, line ends and doubled quotes, lines end
// with CR LF or LF, and a UTF-8 byte order mark at the start is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace didevu {

struct DelimitedLine {
  int lineNumber = 0;  // 1-based line of the text where the line starts
  std::vector<std::string> fields;
};

struct DelimitedText {
  std::vector<DelimitedLine> lines;  // blank lines left out
  std::string error;                 // empty when the whole text was read
  int errorLine = 0;
};

DelimitedText ParseDelimited(std::string_view text, char separator);

// A field written so that ParseDelimited reads it back unchanged.
std::string QuoteDelimited(std::string_view field, char separator);

}  // namespace didevu
