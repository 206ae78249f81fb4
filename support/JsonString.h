// The string of a JSON text: escapes, \u with surrogate pairs, and the
// faults a hand-edited file may hold. Callers word the faults themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace didevu {

enum class JsonStringFault {
  None,
  Unclosed,        // the text ends before the closing quote
  ControlChar,     // a byte below 0x20 inside the quotes
  UnknownEscape,   // a backslash before anything JSON does not know
  CutHex,          // fewer than four characters after \u
  BadHex,          // a character after \u that is not a hexadecimal digit
  LoneSurrogate,   // half of a surrogate pair
};

// Reads the string whose opening quote is at text[pos] and appends its
// text, as UTF-8, to out. On success pos is just past the closing quote;
// on a fault, just past what was read.
JsonStringFault ReadJsonString(std::string_view text, std::size_t& pos, std::string& out);

}  // namespace didevu
