/*
 * Maps code page numbers to tables of the characters for bytes 0x80–0xFF, read from a generated
 * table file into static storage. A CodePage keeps a pointer into that storage and falls back to
 * 1252 for unknown numbers. RTF font charsets are turned into page numbers, and encoding to 1251
 * runs through a reverse map built lazily from the 1251 table. The UTF-8 helpers turn surrogates,
 * values above U+10FFFF and malformed input into U+FFFD.
 */
#include "texts/CodePages.h"

#include <array>
#include <unordered_map>

namespace didevu::rtf {
namespace {

// upper[i] is the character of byte 0x80 + i; U+FFFD marks an unassigned byte.
struct PageTable {
  int number;
  std::array<std::uint16_t, 128> upper;
};

// Static storage, so the pointer a CodePage keeps stays valid for the whole run.
const PageTable kPages[] = {
#include "texts/CodePageTables.inc"
};

// A linear search that returns the first entry with this number, or null.
const PageTable* FindPage(int number) {
  for (const auto& p : kPages)
    if (p.number == number) return &p;
  return nullptr;
}

}  // namespace

// The table must contain 1252, since the fallback result is dereferenced unchecked. After a
// fallback, Number() reports 1252, not the number asked for.
CodePage::CodePage(int number) {
  const PageTable* p = FindPage(number);
  if (!p) p = FindPage(1252);
  number_ = p->number;
  upper_ = p->upper.data();
}

bool CodePage::Known(int number) { return FindPage(number) != nullptr; }

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    // Charset 1 ("default") and every unlisted value land here.
    default: return 0;
  }
}

// Characters below 0x80 pass through. The reverse map is built once, on the first call, from bytes
// 0x80–0xFF. Unassigned bytes are skipped, so nothing ever encodes to them, and emplace keeps the
// lowest byte when two bytes decode to the same character.
int EncodeCp1251(char32_t c) {
  if (c < 0x80) return int(c);
  static const std::unordered_map<char32_t, int> reverse = [] {
    std::unordered_map<char32_t, int> m;
    CodePage page(1251);
    for (int b = 0x80; b < 0x100; ++b) {
      char32_t u = page.Decode(std::uint8_t(b));
      if (u != 0xFFFD) m.emplace(u, b);
    }
    return m;
  }();
  auto it = reverse.find(c);
  return it == reverse.end() ? -1 : it->second;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF become U+FFFD, written as EF BF BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    // Two bytes for U+0080–U+07FF; for example U+044F gives 0xC0|0x11 = 0xD1, then 0x80|0x0F =
    // 0x8F.
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

char32_t NextUtf8(const std::string& text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  // pos must be below text.size(), because this byte is read unchecked.
  std::uint8_t b = byte(pos);
  // extra is the number of continuation bytes the lead byte announces; a stray continuation byte
  // or a byte from 0xF8 up gives -1.
  int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra == 0) {
    ++pos;
    return b;
  }
  // The last continuation byte sits at pos + extra, so a sequence cut off by the end of the text
  // is malformed.
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  for (int i = 1; i <= extra; ++i) {
    std::uint8_t t = byte(pos + i);
    // Only the lead byte is consumed, so the next call starts again at the byte that broke the
    // sequence.
    if ((t & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (t & 0x3F);
  }
  // Overlong forms are refused: C0 80 decodes to 0, below the two-byte minimum 0x80, and yields
  // U+FFFD.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return c;
}

}  // namespace didevu::rtf
