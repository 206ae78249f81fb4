/*
 * Checks the number and text conversions against fixed tables: how doubles print with a comma and
 * at most fifteen significant digits and read back, how four-byte little-endian fields become ints
 * and floats, which texts the typed-value validators accept, and the small helpers for
 * zero-terminated texts and leading numbers. Each test lists inputs with their exact expected
 * output and loops over them, streaming the input into the failure message so a broken case names
 * itself. The local Hex helper turns bytes into spaced upper-case hex, so byte results compare as
 * readable text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Conversions.h"

namespace didevu {
namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

// Prints each byte as two upper-case hex digits, high nibble first, with single spaces between
// bytes; the bytes 00 80 give "00 80", and an empty input gives an empty string. Reading each byte
// as unsigned char keeps c >> 4 within 0 to 15 for bytes above 7Fh, so it always indexes a digit.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The cases fix the printed form: integral values keep a trailing ",0", and -0.0 prints like 0.0.
// The exponent form starts at 1E15 and at 1E-6 and still ends in ",0" when the mantissa is whole.
// Sixteen significant digits round to fifteen, so 1234567890123456 becomes 1,23456789012346E15.
// The float 0.1 widened to double shows its binary error, because fifteen digits are enough to see
// it.
TEST(FloatText, ShortestTextWithFifteenDigitsAndFixedComma) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {0.5, "0,5"},
      {3, "3,0"},
      {-2, "-2,0"},
      {100, "100,0"},
      {-0.25, "-0,25"},
      {0.0, "0,0"},
      {-0.0, "0,0"},
      {1.0 / 3, "0,333333333333333"},
      {static_cast<float>(0.1), "0,100000001490116"},
      {1e20, "1E20,0"},
      {1e15, "1E15,0"},
      {123456789012345.0, "123456789012345,0"},
      {1234567890123456.0, "1,23456789012346E15"},
      {0.00001, "0,00001"},
      {0.000123, "0,000123"},
      {1e-6, "1E-6,0"},
      {-1.5e-7, "-1,5E-7"},
      {kNan, "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.x), c.text) << c.x;
  // The exponent form only goes out: IsFloatText refuses "1E20,0", so such a value cannot be typed
  // back in the text it was shown with.
  EXPECT_FALSE(IsFloatText(FloatToText(1e20)));
}

// Either side of the comma may be empty, but the comma is the only separator, and signs, blanks
// and lower-case words are refused. Four hundred zeros after the comma underflow to 0 instead of
// failing, while 1E400 overflows and is refused.
TEST(FloatText, ReadingBack) {
  EXPECT_EQ(TextToFloat("-1,25"), -1.25);
  EXPECT_EQ(TextToFloat("7"), 7.0);
  EXPECT_EQ(TextToFloat("5,"), 5.0);
  EXPECT_EQ(TextToFloat(",5"), 0.5);
  EXPECT_EQ(TextToFloat("1,5E-7"), 1.5e-7);
  EXPECT_EQ(TextToFloat("0," + std::string(400, '0') + "1"), 0.0);
  for (const char* bad : {"", "-", ",", "-,", "1.5", "1,2,3", "+5", " 5", "5 ", "1e", "abc", "nan", "inf",
                          "1E400", "1E5,0"})
    EXPECT_FALSE(TextToFloat(bad).has_value()) << bad;
  // Every text FloatToText gives in its fixed form reads back to the same value.
  for (double x : {0.5, -1234.0625, 1.0 / 3, 123456789012345.0, 0.00001})
    EXPECT_EQ(FloatToText(*TextToFloat(FloatToText(x))), FloatToText(x));
}

// NaN has one fixed bit pattern here: reading "NAN" and packing it gives all four bytes FF, and
// those bytes print back as "NAN".
TEST(FloatText, NanIsWrittenAsAllOnes) {
  EXPECT_EQ(Hex(FloatToBytes(*TextToFloat("NAN"))), "FF FF FF FF");
  EXPECT_EQ(FloatToText(BytesToFloat("\xFF\xFF\xFF\xFF")), "NAN");
}

// Rounding to seven significant digits lets 1.2345678f show as 1,234568 and 2.99999976f as 3,0,
// and 1e-8f falls to 0,0. Not every result prints shorter: 123456.7f prints as 123456,703125 and
// 1e20f prints with fifteen digits.
TEST(FloatText, RoundToSevenDigitsAsTheEditorsShow) {
  struct Case {
    float x;
    const char* shown;
  } cases[] = {
      {0.1f, "0,1"},         {1.2345678f, "1,234568"}, {2.99999976f, "3,0"},   {2.5f, "2,5"},
      {1.0000001f, "1,0000001"}, {-1.2345678f, "-1,234568"}, {0.99999997f, "1,0"},  {1e-8f, "0,0"},
      {123456.7f, "123456,703125"}, {16777216.0f, "16777216,0"}, {1e20f, "1,00000002004088E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(RoundToDigits(7, c.x)), c.shown) << c.x;
  EXPECT_TRUE(std::isnan(RoundToDigits(7, kNan)));
  EXPECT_EQ(FloatToText(RoundToDigits(1, 0.96f)), "1,0");  // the carry reaches the integer part
}

// One tick is a fifteenth of a second, and times print with one decimal. 16 ticks are 16/15 =
// 1.067 s, shown as 1,1, and 151 ticks are 10.07 s, shown as 10,0. Going back, 1.1 s is 16.5 ticks
// and 0.1 s is 1.5 ticks, and both land on the lower whole number. A huge time clamps to the
// largest int32, and NaN gives 0 ticks.
TEST(FloatText, TicksAreFifteenthsOfASecond) {
  struct Case {
    std::int32_t ticks;
    const char* time;
  } cases[] = {{16, "1,1"}, {31, "2,1"}, {20, "1,3"}, {1, "0,1"}, {0, "0,0"}, {151, "10,0"}};
  for (const auto& c : cases) EXPECT_EQ(FloatToText(TicksToTime(IntToBytes(c.ticks))), c.time) << c.ticks;
  EXPECT_EQ(TimeToTicks(1.1), IntToBytes(16));
  EXPECT_EQ(TimeToTicks(0.1), IntToBytes(1));
  EXPECT_EQ(TimeToTicks(1e12), IntToBytes(2147483647));
  EXPECT_EQ(TimeToTicks(kNan), IntToBytes(0));
}

// Ints and floats are four little-endian bytes, so -2 is FE FF FF FF and 01 02 00 80 reads as
// 80000201h. Fields shorter than four bytes read as if padded with zeros, so "\x01" is 1 and an
// empty field is 0. Doubles beyond the float range pack as infinity, and the sign stays in the top
// byte.
TEST(Numbers, BytesAreLittleEndianAndShortFieldsReadAsPadded) {
  EXPECT_EQ(Hex(IntToBytes(-2)), "FE FF FF FF");
  EXPECT_EQ(BytesToInt(std::string_view("\x01\x02\x00\x80", 4)), static_cast<std::int32_t>(0x80000201u));
  EXPECT_EQ(BytesToInt("\x01"), 1);
  EXPECT_EQ(BytesToInt(""), 0);
  EXPECT_EQ(BytesToFloat(""), 0.0f);
  EXPECT_EQ(Hex(FloatToBytes(1.0)), "00 00 80 3F");
  EXPECT_EQ(Hex(FloatToBytes(1e300)), "00 00 80 7F");
  EXPECT_EQ(Hex(FloatToBytes(-1e300)), "00 00 80 FF");
  EXPECT_EQ(BitsFromSingle(SingleFromBits(0x12345678u)), 0x12345678u);
  EXPECT_EQ(Int32FromBytes(0xFF, 0xFF, 0xFF, 0xFF), -1);
}

// Int text is an optional minus and digits within the int32 range, leading zeros allowed; a plus
// sign, a blank, a comma, or one past either limit is refused. Float text needs the comma, allows
// the exact word NAN, and refuses an exponent. Byte text spans -128 to 255, so both signed and
// unsigned readings of a byte pass.
TEST(Validators, TypedValues) {
  for (const char* ok : {"0", "-5", "007", "2147483647", "-2147483648"}) EXPECT_TRUE(IsIntText(ok)) << ok;
  for (const char* bad : {"", "-", "+5", " 5", "5 ", "1,5", "2147483648", "-2147483649", "99999999999"})
    EXPECT_FALSE(IsIntText(bad)) << bad;
  EXPECT_EQ(TextToInt("-2147483648"), INT32_MIN);
  EXPECT_FALSE(TextToInt("2147483648").has_value());

  for (const char* ok : {"-1,25", "7", "NAN", "5,", ",5", "-0"}) EXPECT_TRUE(IsFloatText(ok)) << ok;
  for (const char* bad : {"", "-", ",", "-,", "1.5", "1,2,3", "1e5", "nan", "--1", "1-"})
    EXPECT_FALSE(IsFloatText(bad)) << bad;

  for (const char* ok : {"-128", "255", "0"}) EXPECT_TRUE(IsByteText(ok)) << ok;
  for (const char* bad : {"256", "-129", "x"}) EXPECT_FALSE(IsByteText(bad)) << bad;

  EXPECT_TRUE(IsBoolText("0") && IsBoolText("1") && !IsBoolText("2") && !IsBoolText("10"));
  EXPECT_TRUE(IsOneText("1") && !IsOneText("0"));
  // Only the text before the first zero byte counts toward the length, so "ab\0cdef" fits in 2.
  EXPECT_TRUE(FitsInLength(std::string_view("ab\0cdef", 7), 2));
  EXPECT_FALSE(FitsInLength("abc", 2));
  EXPECT_TRUE(IsAtMostOneChar("") && IsAtMostOneChar("a") && !IsAtMostOneChar("ab"));
  EXPECT_TRUE(IsAtMostFourChars("abcd") && !IsAtMostFourChars("abcde"));
}

// TextToZString always appends one zero, so an empty text becomes a single zero byte with count 1,
// and "abc" counts 4. PadCode4 fills short codes with zeros up to four bytes and gives four zeros
// for a code longer than four. CutHead removes and returns up to n leading bytes, and it takes
// whatever remains when n is larger.
TEST(Texts, ZeroTerminatedTextsAndCodes) {
  EXPECT_EQ(TextBeforeZero(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(TextBeforeZero("abc"), "abc");
  EXPECT_EQ(TextBeforeZero(""), "");
  const RDmDbStrRec empty = TextToZString("");
  EXPECT_EQ(empty.bytes, std::string(1, '\0'));
  EXPECT_EQ(empty.count, 1);
  EXPECT_EQ(TextToZString("abc").count, 4);
  EXPECT_EQ(Hex(PadCode4("ab")), "61 62 00 00");
  EXPECT_EQ(Hex(PadCode4("abcde")), "00 00 00 00");
  Bytes bytes = "abcdef";
  EXPECT_EQ(CutHead(bytes, 2), "ab");
  EXPECT_EQ(bytes, "cdef");
  EXPECT_EQ(CutHead(bytes, 10), "cdef");
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(TextBeforeSpace("12     name"), "12");
  EXPECT_EQ(TextBeforeSpace("12"), "12");
}

// TextInt reads a leading number leniently: it stops at the first non-digit, accepts a plus sign,
// gives 0 for an empty text or a leading blank, and clamps overflow to the int32 limits.
// AsciiUpper leaves bytes above 7Fh as they are. Only 1 counts as true in BoolText, and an unknown
// window-state code falls back to Normal.
TEST(Texts, SmallTools) {
  std::string text = "a=b";
  EXPECT_EQ(CutFirstItem(text, "="), "a");
  EXPECT_EQ(text, "b");
  EXPECT_EQ(CutFirstItem(text, "="), "b");
  EXPECT_EQ(text, "");
  EXPECT_EQ(AsciiUpper("abz\xE0Z1"), "ABZ\xE0Z1");
  EXPECT_EQ(IntText(-42), "-42");
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {{"12ab", 12}, {"", 0}, {"-7x", -7}, {"+3", 3}, {" 5", 0}, {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(TextInt(c.text), c.value) << c.text;
  EXPECT_EQ(BoolText(1), "1");
  EXPECT_EQ(BoolText(2), "0");
  EXPECT_EQ(BoolByte(1), "\x01");
  EXPECT_FALSE(FirstByteSet(""));
  EXPECT_EQ(FirstByte(""), 0);
  EXPECT_EQ(WindowStateToCode(WindowState::Maximized), 1);
  EXPECT_EQ(CodeToWindowState(7), WindowState::Normal);
  EXPECT_EQ(CodeToWindowState(2), WindowState::Minimized);
}

}  // namespace
}  // namespace didevu
