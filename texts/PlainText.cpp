/*
 * Converts between the editor's UTF-8 text, whose lines end in "\n", and code page 1251 bytes that
 * use the file's own line ends. Decoding remembers the first line end found, turns every line end
 * into "\n" and converts. Encoding either fails and reports the first character 1251 lacks, with
 * its line, or puts "?" in place of each such character; both restore the line end.
 */
#include "texts/PlainText.h"

#include "core/Cp1251.h"
#include "texts/CodePages.h"

namespace didevu {
namespace {

std::string WithLineEnds(std::string_view bytes, std::string_view lineEnd) {
  // For "\n" the bytes are already right; any other line end is put in place of each "\n". The
  // reserve guesses one extra byte per 16.
  if (lineEnd == "\n") return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    if (c == '\n')
      out += lineEnd;
    else
      out += c;
  }
  return out;
}

}  // namespace

PlainText DecodePlainText(std::string_view cp1251) {
  PlainText result;
  std::size_t firstEnd = cp1251.find_first_of("\r\n");
  // Only the first line end decides: "a\r\nb\nc" is taken as "\r\n". A text without any line end
  // keeps the lineEnd PlainText starts with.
  if (firstEnd != std::string_view::npos) {
    if (cp1251[firstEnd] == '\n')
      result.lineEnd = "\n";
    else if (firstEnd + 1 < cp1251.size() && cp1251[firstEnd + 1] == '\n')
      result.lineEnd = "\r\n";
    else
      result.lineEnd = "\r";
  }
  std::string unified;
  unified.reserve(cp1251.size());
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    char c = cp1251[i];
    if (c == '\r') {
      // Both "\r\n" and a lone "\r" become "\n", so "a\rb\r\nc" becomes "a\nb\nc".
      if (i + 1 < cp1251.size() && cp1251[i + 1] == '\n') ++i;
      unified += '\n';
    } else {
      unified += c;
    }
  }
  result.text = Cp1251ToUtf8(unified);
  return result;
}

std::optional<std::string> EncodePlainText(std::string_view utf8, std::string_view lineEnd,
                                           Unencodable* bad) {
  std::size_t firstBad = 0;
  // firstBad is used as a count of characters, since the walk below moves one character per step.
  auto bytes = Utf8ToCp1251(utf8, &firstBad);
  if (bytes) return WithLineEnds(*bytes, lineEnd);
  if (bad) {
    // Walk to the character the converter refused, counting lines on the way.
    std::string text(utf8);
    std::size_t pos = 0;
    int line = 1;
    for (std::size_t index = 0; pos < text.size() && index < firstBad; ++index) {
      // "\n" is one byte, so testing the current byte before each step counts every line end
      // passed.
      if (text[pos] == '\n') ++line;
      rtf::NextUtf8(text, pos);
    }
    std::size_t start = pos;
    *bad = Unencodable{};
    bad->line = line;
    // When the walk reaches the end, character and utf8 keep their defaults and only the line is
    // set.
    if (pos < text.size()) {
      bad->character = rtf::NextUtf8(text, pos);
      bad->utf8 = text.substr(start, pos - start);
    }
  }
  return std::nullopt;
}

std::string EncodePlainTextReplacing(std::string_view utf8, std::string_view lineEnd) {
  // Line by line, so a long text with a few strange characters stays quick.
  std::string out;
  out.reserve(utf8.size());
  std::size_t start = 0;
  for (;;) {
    std::size_t end = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end - start);
    // A line that converts whole is taken at once; only a refused line is converted character by
    // character, with "?" for each character that has no 1251 byte.
    if (auto bytes = Utf8ToCp1251(line)) {
      out += *bytes;
    } else {
      std::string text(line);
      for (std::size_t pos = 0; pos < text.size();) {
        std::size_t from = pos;
        rtf::NextUtf8(text, pos);
        auto one = Utf8ToCp1251(std::string_view(text).substr(from, pos - from));
        out += one ? *one : std::string("?");
      }
    }
    if (end == std::string_view::npos) break;
    // "\n" goes only between lines, so a text ending in "\n" ends in one "\n" too, and the line
    // ends are applied once at the end.
    out += '\n';
    start = end + 1;
  }
  return WithLineEnds(out, lineEnd);
}

}  // namespace didevu
