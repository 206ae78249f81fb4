// Plain-text files of the game: CP1251 bytes, shown as Unicode and written
// back with the line ends they had.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace didevu {

struct PlainText {
  std::string text;              // UTF-8, lines separated by "\n"
  std::string lineEnd = "\r\n";  // "\r\n", "\n" or "\r": the file's first line end
};

// Any line end (CR LF, LF, CR) becomes "\n"; the first one met is kept for
// saving. A file without line ends gets CR LF, the game's own.
PlainText DecodePlainText(std::string_view cp1251);

// The first character CP1251 cannot hold: the character and its 1-based line.
struct Unencodable {
  char32_t character = 0;
  std::string utf8;  // the character itself
  int line = 0;
};

// CP1251 bytes with "\n" turned into lineEnd; nullopt (and *bad filled) when
// a character has no CP1251 byte.
std::optional<std::string> EncodePlainText(std::string_view utf8, std::string_view lineEnd,
                                           Unencodable* bad = nullptr);
// The same, with every such character written as "?": only when the user agreed.
std::string EncodePlainTextReplacing(std::string_view utf8, std::string_view lineEnd);

}  // namespace didevu
