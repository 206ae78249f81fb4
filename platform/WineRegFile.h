// The text format of Wine's registry files (user.reg, system.reg):
//
//   WINE REGISTRY Version 2
//   [Software\\Greyfen Works\\Duskmoor\\Path Settings] 1700000000
//   #time=1d9a0c4b2e3f000
//   "WORK PATH"="C:\\Games\\Duskmoor\\"
//   "Count"=dword:0000000a
//
// Names and texts use C-like escapes (\\ \" \n \xNNNN ...); str(2): marks an
// expandable text; hex values may run over several lines ending in "\".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace didevu::winereg {

struct Value {
  enum class Kind { Text, Dword, Other };
  std::string name;  // empty for the key's default value ("@")
  Kind kind = Kind::Other;
  std::string text;
  std::uint32_t dword = 0;
};

struct Section {
  std::string key;           // decoded, components separated by one "\"
  std::size_t begin = 0;     // byte range of the header line and everything up
  std::size_t end = 0;       // to the next header, in the file's text
  std::vector<Value> values;
};

struct File {
  std::string text;
  std::vector<Section> sections;
  // False when some line could not be understood: a broken header, a value
  // that does not decode, a continuation that does not continue a hex value.
  // Such a file is read as well as it can be but never rewritten, since the
  // byte ranges of its keys may not be what Wine means by them.
  bool clean = true;
};

// Never fails: lines that cannot be understood are kept in the text and
// otherwise ignored (and the file is marked as not clean).
File Parse(std::string text);

// Decodes an escaped name or text that starts at text[pos] and ends at an
// unescaped delimiter; pos is left just past the delimiter. False when the
// delimiter is never met.
bool Unescape(std::string_view text, std::size_t& pos, char delimiter, std::string& out);

// Comparison of key and value names: every letter without regard to case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace didevu::winereg
