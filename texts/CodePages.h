// Single-byte code pages as RTF files use them: the reader decodes \'hh
// escapes and raw bytes with the code page of the current font (or of the
// document), the writer encodes for code page 1251.
#pragma once

#include <cstdint>
#include <string>

namespace didevu::rtf {

// A code page this module knows: 1250-1258, 874, 866, 437, 850, 10000.
// 1252 stands in for any other number.
class CodePage {
 public:
  explicit CodePage(int number = 1252);
  int Number() const { return number_; }
  // The character of one byte; U+FFFD for a byte the code page leaves unassigned.
  char32_t Decode(std::uint8_t byte) const {
    return byte < 0x80 ? char32_t(byte) : upper_[byte - 0x80];
  }
  static bool Known(int number);

 private:
  int number_;
  const std::uint16_t* upper_;
};

// The code page a font's \fcharset stands for; 0 when the charset says
// nothing of its own (1 "default") or is not known here.
int CodePageOfCharset(int charset);

// The 1251 byte of a character; -1 when code page 1251 has none.
int EncodeCp1251(char32_t c);

// UTF-8 helpers shared by the reader and the writer.
void AppendUtf8(std::string& out, char32_t c);
// Decodes the character at pos and moves pos past it; a malformed sequence
// yields U+FFFD and moves one byte.
char32_t NextUtf8(const std::string& text, std::size_t& pos);

}  // namespace didevu::rtf
