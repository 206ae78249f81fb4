/*
 * Splits delimited text into lines of fields in one forward scan and quotes fields for writing so
 * that the scan reads them back; a parse failure returns at once with whatever lines were already
 * collected.
 */
#include "dataio/Delimited.h"

namespace didevu {

DelimitedText ParseDelimited(std::string_view text, char separator) {
  DelimitedText result;
  // A UTF-8 byte order mark is dropped so that it does not become part of the first field.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    DelimitedLine current;
    current.lineNumber = line;
    bool endOfLine = false;
    while (!endOfLine) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        // The line where the quote opened is kept, so an unclosed quote is reported there rather
        // than at the end of the text.
        const int opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            result.error = "кавычка не закрыта";
            result.errorLine = opened;
            return result;
          }
          const char c = text[i++];
          if (c == '"') {
            // Two quotes in a row inside a quoted field give one quote, e.g. "a""b" reads as a"b.
            if (i < text.size() && text[i] == '"') {
              field.push_back('"');
              ++i;
              continue;
            }
            break;
          }
          // A line end inside quotes stays in the field but still advances the line count.
          if (c == '\n') ++line;
          field.push_back(c);
        }
        if (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
          result.error = "после закрывающей кавычки идёт текст";
          result.errorLine = line;
          return result;
        }
      } else {
        while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n')
          field.push_back(text[i++]);
      }
      current.fields.push_back(std::move(field));
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      endOfLine = true;
      // CR LF and bare LF both end a line.
      if (i < text.size() && text[i] == '\r') ++i;
      if (i < text.size() && text[i] == '\n') ++i;
      ++line;
    }
    // A line holding only a line end gives one empty field and is dropped; a line of just
    // separators is kept.
    const bool blank = current.fields.size() == 1 && current.fields[0].empty();
    if (!blank) result.lines.push_back(std::move(current));
  }
  return result;
}

std::string QuoteDelimited(std::string_view field, char separator) {
  // The '\0' ends the set for find_first_of. A field holding none of these characters is written
  // as is; otherwise it is quoted with each inner quote doubled, e.g. a"b becomes "a""b".
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (field.find_first_of(special) == std::string_view::npos) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace didevu
