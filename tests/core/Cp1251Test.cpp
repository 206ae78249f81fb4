/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions: fixed Cyrillic
 * samples, a round trip of all 256 byte values, and the refusal of UTF-8 that is malformed or has
 * no Windows-1251 byte, together with the character index where it fails. Where the system has
 * iconv, two further tests use it as a reference, once for every byte value and once for every
 * Basic Multilingual Plane character.
 */
#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Defined only when the iconv header exists, so the reference tests compile away on platforms
// without it.
#define DIDEVU_HAVE_ICONV 1
#endif

#include "core/Cp1251.h"

namespace didevu {
namespace {

TEST(Cp1251, CyrillicTextBothWays) {
  const std::string cp = "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xB8 \xB9";  // Привет, Ёё №
  EXPECT_EQ(Cp1251ToUtf8(cp), "Привет, Ёё №");
  EXPECT_EQ(Utf8ToCp1251("Привет, Ёё №"), cp);
  // An embedded zero byte passes through because the input carries its own length.
  EXPECT_EQ(Utf8ToCp1251(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1251, EveryByteSurvivesTheTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  // Byte 98h is unassigned and shows as U+FFFD, yet the round trip of all bytes still returns it,
  // so U+FFFD converts back to 98h.
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

TEST(Cp1251, RefusesWhatItCannotHoldAndSaysWhere) {
  std::size_t bad = 99;
  EXPECT_FALSE(Utf8ToCp1251("ab€c中d", &bad).has_value());
  EXPECT_EQ(bad, 4u);  // "€" is 88h; "中" is the fifth character
  // Each broken input is refused at character 0, except the one that starts with a valid "a",
  // where the index is 1. The inputs are a cut two-byte sequence, an overlong encoding, a
  // surrogate, a code point above U+10FFFF, a lone continuation byte and FFh.
  for (const char* broken : {"a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"}) {
    bad = 99;
    EXPECT_FALSE(Utf8ToCp1251(broken, &bad).has_value()) << broken;
    EXPECT_EQ(bad, std::string_view(broken)[0] == 'a' ? 1u : 0u);
  }
}

#ifdef DIDEVU_HAVE_ICONV
// glibc's converter as the oracle, one character at a time.
std::optional<std::string> Iconv(const char* to, const char* from, std::string_view in) {
  // Converts the whole input in one call into a 16-byte buffer, which is enough for the single
  // characters fed to it. An error, or input left unconverted, gives nullopt, so an iconv refusal
  // compares equal to the nullopt of Utf8ToCp1251. The descriptor is closed on every path after it
  // opens.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string src(in);
  char out[16];
  char* inPtr = src.data();
  std::size_t inLeft = src.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  return std::string(out, outPtr);
}

TEST(Cp1251, AgreesWithIconvOnEveryByte) {
  iconv_t probe = iconv_open("UTF-8", "CP1251");
  // Skips rather than fails when the system iconv has no CP1251.
  if (probe == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no CP1251";
  iconv_close(probe);
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const auto expected = Iconv("UTF-8", "CP1251", byte);
    if (b == 0x98) {
      EXPECT_FALSE(expected.has_value());  // unassigned there; ours shows U+FFFD
      continue;
    }
    ASSERT_TRUE(expected.has_value()) << b;
    EXPECT_EQ(Cp1251ToUtf8(byte), *expected) << "byte " << b;
  }
}

TEST(Cp1251, RefusesExactlyWhatIconvRefuses) {
  // Encodes each code point below U+10000 in UTF-8 by hand, in one, two or three bytes. Surrogates
  // are skipped because they are not valid UTF-8, and U+FFFD is skipped because this converter
  // maps it back to 98h while iconv refuses it.
  for (char32_t c = 0; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD) continue;
    std::string utf8;
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    ASSERT_EQ(Utf8ToCp1251(utf8), Iconv("CP1251", "UTF-8", utf8)) << "U+" << std::hex << static_cast<int>(c);
  }
}
#endif

}  // namespace
}  // namespace didevu
