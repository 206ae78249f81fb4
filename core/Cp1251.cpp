#include "core/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>

namespace didevu {

namespace {

// Characters of the bytes 80h to BFh; C0h to FFh are А to я (U+0410 on) and
// the bytes below 80h are ASCII.
constexpr std::array<char32_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98 (98h unassigned)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t CharOf(std::uint8_t b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

// -1 when CP1251 has no byte for c. U+FFFD goes back to 98h, so every byte
// survives a trip through the editor's texts.
int ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
  // The other 64 characters, sorted once: a text full of them (ё, «, №)
  // costs a few comparisons per character, not a walk of the table.
  struct Pair {
    char32_t c;
    int byte;
  };
  static const std::array<Pair, 64> sorted = [] {
    std::array<Pair, 64> t{};
    for (std::size_t i = 0; i < kHigh.size(); ++i) t[i] = {kHigh[i], static_cast<int>(0x80 + i)};
    std::sort(t.begin(), t.end(), [](const Pair& a, const Pair& b) { return a.c < b.c; });
    return t;
  }();
  const auto* at = std::lower_bound(sorted.begin(), sorted.end(), c,
                                    [](const Pair& p, char32_t wanted) { return p.c < wanted; });
  return at != sorted.end() && at->c == c ? at->byte : -1;
}

// Decodes one character at text[pos]; false for a malformed, overlong or
// surrogate sequence.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& c) {
  const auto b0 = static_cast<std::uint8_t>(text[pos]);
  std::size_t extra = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    c = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    c = b0 & 0x1F, extra = 1, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    c = b0 & 0x0F, extra = 2, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    c = b0 & 0x07, extra = 3, min = 0x10000;
  } else {
    return false;
  }
  if (extra > text.size() - pos - 1) return false;
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto b = static_cast<std::uint8_t>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

// Eight bytes at a time: most texts of the game are plain ASCII.
bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<std::uint8_t>(text[i]) >= 0x80) return false;
  return true;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsUtf8(std::string_view text) {
  if (IsAscii(text)) return true;
  char32_t c = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!DecodeUtf8(text, pos, c)) return false;
  }
  return true;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  // Texts of a million characters (long list fields) pass here: the UTF-8 of
  // every byte comes from a table, and the result is sized once.
  struct Encoded {
    char bytes[3];
    std::uint8_t length;
  };
  static const std::array<Encoded, 256> table = [] {
    std::array<Encoded, 256> t{};
    for (int b = 0; b < 256; ++b) {
      std::string one;
      AppendUtf8(one, CharOf(static_cast<std::uint8_t>(b)));
      for (std::size_t i = 0; i < one.size(); ++i) t[b].bytes[i] = one[i];
      t[b].length = static_cast<std::uint8_t>(one.size());
    }
    return t;
  }();
  if (IsAscii(cp1251)) return std::string(cp1251);
  std::size_t size = 0;
  for (char b : cp1251) size += table[static_cast<std::uint8_t>(b)].length;
  std::string out(size, '\0');
  char* at = out.data();
  for (char b : cp1251) {
    const Encoded& e = table[static_cast<std::uint8_t>(b)];
    for (std::uint8_t i = 0; i < e.length; ++i) *at++ = e.bytes[i];
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view utf8, std::size_t* firstBad) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  for (std::size_t index = 0; pos < utf8.size(); ++index) {
    char32_t c = 0;
    const int b = DecodeUtf8(utf8, pos, c) ? ByteOf(c) : -1;
    if (b < 0) {
      if (firstBad) *firstBad = index;
      return std::nullopt;
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace didevu
