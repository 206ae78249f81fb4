// Number and text conversions shared by every editor: 4-byte integers and
// floats, float texts with a fixed decimal comma, validators for typed
// values, booleans, zero-terminated texts and small text tools.
//
// Byte strings are std::string (they may hold zero bytes). Texts taken
// from records are CP1251 bytes; numbers are little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace didevu {

using Bytes = std::string;

// Bits
bool IsEven(std::int64_t n);
std::int32_t Int32FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// Bytes and numbers. The readers take what is there: a field shorter than
// four bytes reads as if padded with zero bytes, never past its end.
Bytes IntToBytes(std::int32_t n);
std::int32_t BytesToInt(std::string_view bytes);
Bytes FloatToBytes(double x);  // any NaN is written as FF FF FF FF
float BytesToFloat(std::string_view bytes);
float SingleFromBits(std::uint32_t n);
std::uint32_t BitsFromSingle(float x);
double TicksToTime(std::string_view bytes);
Bytes TimeToTicks(double x);

// Float texts: "," is the decimal separator whatever the locale.
std::string FloatToText(double x);
// nullopt for a text that is not a number (the editors check first).
std::optional<double> TextToFloat(std::string_view text);
double RoundToDigits(int n, double x);
double CutFloatText(int n, double x);

// Validators
bool IsDigitChar(char c);
bool IsIntText(std::string_view text);    // and within the signed 32-bit range
bool IsFloatText(std::string_view text);  // and a real number (not "," or "-,")
bool IsByteText(std::string_view text);
bool IsBoolText(std::string_view text);
bool IsOneText(std::string_view text);
bool FitsInLength(std::string_view text, std::size_t n);
bool IsAtMostOneChar(std::string_view text);
bool IsAtMostFourChars(std::string_view text);
// The strict integer reading used for typed values: IsIntText, then the value.
std::optional<std::int32_t> TextToInt(std::string_view text);

// Booleans and single bytes
std::string BoolText(int b);
Bytes BoolByte(int b);
bool FirstByteSet(std::string_view bytes);  // false for an empty field
std::uint8_t FirstByte(std::string_view bytes);  // 0 for an empty field
Bytes ByteToChar(std::uint8_t b);

// Zero-terminated texts
struct RDmDbStrRec {
  Bytes bytes;
  std::int32_t count = 0;  // bytes including the final zero
};
std::string TextBeforeZero(std::string_view bytes);
RDmDbStrRec TextToZString(std::string_view text);
Bytes WithZero(std::string_view text);
Bytes PadCode4(std::string_view text);
Bytes CutHead(Bytes& bytes, std::size_t n);
std::string TextBeforeSpace(std::string_view text);

// General text tools
std::string CutFirstItem(std::string& text, std::string_view separators);
std::string AsciiUpper(std::string_view text);
std::string IntText(std::int64_t n);
std::int32_t TextInt(std::string_view text);

// Window-state codes stored in the settings.
enum class WindowState { Normal, Minimized, Maximized, Other };
int WindowStateToCode(WindowState state);
WindowState CodeToWindowState(int code);

}  // namespace didevu
