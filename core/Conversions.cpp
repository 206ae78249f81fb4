/*
 * Converts between record bytes, numbers and the texts the editors show. Integers and floats are
 * four little-endian bytes, and floats always pass through single precision on the way out. Float
 * text uses a decimal comma and 15 significant digits, produced through ToDecimal15. TextToFloat
 * reads such text back by rewriting it in the dot form that std::from_chars takes. RoundToDigits
 * and CutFloatText both work on these texts and read the result back through TextToFloat, so all
 * three must keep the same format.
 */
#include "core/Conversions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace didevu {

namespace {

// Rounds to single precision the way the FPU does, without the undefined
// behaviour of casting a double beyond the float range.
float ToSingle(double x) {
  // FLT_MAX plus half its last step: from here on the rounding gives infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (x >= kOverflow) return std::numeric_limits<float>::infinity();
  if (x <= -kOverflow) return -std::numeric_limits<float>::infinity();
  // Below the threshold the cast is defined and rounds to the nearest single.
  return static_cast<float>(x);
}

// x (finite, not zero) rounded to 15 significant digits: the digits without
// trailing zeros and the decimal exponent of the first one.
struct Decimal15 {
  bool negative = false;
  // For example, 1234.5 gives digits "12345" with exponent 3, and 0.0012 gives "12" with exponent
  // -3.
  std::string digits;
  int exponent = 0;
};

Decimal15 ToDecimal15(double x) {
  char buf[64];
  // One digit before the point plus 14 after it makes 15 significant digits. For example, 0.1
  // becomes "1.00000000000000e-01".
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // [-]d.ddddddddddddddde±XX
  Decimal15 d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  std::string_view exp = text.substr(e + 1);
  // The '+' is dropped because from_chars does not accept it; a '-' is parsed along with the
  // digits.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string ExactIntegerText(double integral) {
  // Fixed notation with no decimals writes every integer digit. The largest double has 309 of
  // them, which fits this buffer.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, integral, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsDigitChar);
}

}  // namespace

bool IsEven(std::int64_t n) { return n % 2 == 0; }

std::int32_t Int32FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  // b0 is the least significant byte: 01 00 00 00 gives 1, and FF FF FF FF gives -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b0) | (static_cast<std::uint32_t>(b1) << 8) |
                                   (static_cast<std::uint32_t>(b2) << 16) |
                                   (static_cast<std::uint32_t>(b3) << 24));
}

Bytes IntToBytes(std::int32_t n) {
  const auto u = static_cast<std::uint32_t>(n);
  Bytes out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return out;
}

std::int32_t BytesToInt(std::string_view bytes) {
  std::uint8_t b[4] = {0, 0, 0, 0};
  // Bytes past the fourth are ignored.
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) b[i] = static_cast<std::uint8_t>(bytes[i]);
  return Int32FromBytes(b[0], b[1], b[2], b[3]);
}

Bytes FloatToBytes(double x) {
  if (std::isnan(x)) return Bytes(4, '\xFF');
  // The value is rounded to a single, and its bit pattern is written as a little-endian int32.
  return IntToBytes(static_cast<std::int32_t>(BitsFromSingle(ToSingle(x))));
}

float BytesToFloat(std::string_view bytes) {
  return SingleFromBits(static_cast<std::uint32_t>(BytesToInt(bytes)));
}

float SingleFromBits(std::uint32_t n) { return std::bit_cast<float>(n); }

std::uint32_t BitsFromSingle(float x) { return std::bit_cast<std::uint32_t>(x); }

double TicksToTime(std::string_view bytes) {
  // Fifteenths of a second, counted from one.
  const double t = BytesToInt(bytes);
  // For example, 16 ticks give 15/15 + 0.1 = 1.1. Two ticks give 0.1666…, whose text is cut to
  // three characters, "0,1", so the result is 0.1.
  return CutFloatText(3, (t - 1) / 15 + 0.1);
}

Bytes TimeToTicks(double x) {
  // This is the inverse of TicksToTime: 1.1 gives 15 + 1 = 16 ticks.
  const double v = (x - 0.1) * 15 + 1;
  if (std::isnan(v)) return IntToBytes(0);
  // Halves go to the even neighbour.
  double r = std::floor(v);
  const double diff = v - r;
  // For example, v = 2.5 stays 2 because 2 is even, while v = 3.5 becomes 4.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  // Clamping keeps the cast to int32 defined for huge values and infinities.
  r = std::clamp(r, -2147483648.0, 2147483647.0);
  return IntToBytes(static_cast<std::int32_t>(r));
}

std::string FloatToText(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  // Both +0 and -0 compare equal to 0, so both give "0,0".
  if (x == 0) return "0,0";
  const Decimal15 d = ToDecimal15(x);
  std::string text = d.negative ? "-" : "";
  // Exponent form is used from 15 integer digits upward and below 0,00001. For example, 1.5e20
  // gives "1,5E20" and 1.5e-6 gives "1,5E-6".
  if (d.exponent >= 15 || d.exponent < -5) {
    text += d.digits[0];
    if (d.digits.size() > 1) text += "," + d.digits.substr(1);
    text += "E" + std::to_string(d.exponent);
  } else if (d.exponent >= 0) {
    // For example, 123.45 has exponent 2, so three integer digits, giving "123,45". 1200 has
    // digits "12", padded to "1200", and then gets ",0".
    const auto intDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= intDigits) {
      text += d.digits + std::string(intDigits - d.digits.size(), '0');
    } else {
      text += d.digits.substr(0, intDigits) + "," + d.digits.substr(intDigits);
    }
  } else {
    // For example, 0.0012 (exponent -3) gives "0," followed by "00" and then "12", which is
    // "0,0012".
    text += "0," + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  if (text.find(',') == std::string::npos) text += ",0";
  return text;
}

std::optional<double> TextToFloat(std::string_view text) {
  // "NAN" reads as the all-ones bit pattern, which is a NaN.
  if (text == "NAN") return std::bit_cast<double>(~std::uint64_t{0});
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  const auto intStart = i;
  while (i < text.size() && IsDigitChar(text[i])) ++i;
  std::string_view intDigits = text.substr(intStart, i - intStart);
  std::string_view fracDigits;
  if (i < text.size() && text[i] == ',') {
    const auto fracStart = ++i;
    while (i < text.size() && IsDigitChar(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  // At least one side of the comma needs digits: "5,", ",5" and "-,5" are accepted, while "," and
  // "-" are not.
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
  std::string_view exponent;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const auto expStart = ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const auto digitsStart = i;
    while (i < text.size() && IsDigitChar(text[i])) ++i;
    if (i == digitsStart) return std::nullopt;
    exponent = text.substr(expStart, i - expStart);
  }
  // Any trailing character, such as a space or a second comma, rejects the whole text.
  if (i != text.size()) return std::nullopt;

  // The text is rebuilt in the locale-free dot form, so "-,5E3" becomes "-0.5e3".
  std::string plain = negative ? "-" : "";
  plain += intDigits.empty() ? std::string_view("0") : intDigits;
  if (!fracDigits.empty()) plain += "." + std::string(fracDigits);
  if (!exponent.empty()) plain += "e" + std::string(exponent);
  double value = 0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold gives zero; too large is not a number we can hold.
    const auto firstNonZero = intDigits.find_first_not_of('0');
    // magnitude is the decimal exponent of the first nonzero digit. For "1E400" it is 0, and
    // adding 400 makes the sum positive, so the text is rejected. For "0,001E-400" it is -3, and
    // the value reads as zero with its sign.
    long long magnitude = firstNonZero == std::string_view::npos
                              ? -1 - static_cast<long long>(fracDigits.find_first_not_of('0'))
                              : static_cast<long long>(intDigits.size() - firstNonZero) - 1;
    long long exp = 0;
    if (!exponent.empty()) {
      std::string_view e = exponent;
      const bool expNegative = e.front() == '-';
      if (e.front() == '-' || e.front() == '+') e.remove_prefix(1);
      auto er = std::from_chars(e.data(), e.data() + e.size(), exp);
      // An exponent too long for long long counts as a million, which with its sign still decides
      // the side.
      if (er.ec == std::errc::result_out_of_range) exp = 1'000'000;
      if (expNegative) exp = -exp;
    }
    if (magnitude + exp > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

double RoundToDigits(int n, double x) {
  if (std::isnan(x) || std::isinf(x)) return x;
  const bool negative = x < 0;
  // Only the magnitude is rounded, at single precision; the sign is put back at the end.
  const float a = ToSingle(std::fabs(x));
  if (std::isinf(a)) return x;
  float integral = std::trunc(a);
  const float fraction = a - integral;

  std::string digits;
  if (fraction == 0) {
    // A zero fraction gives 15 zero digits after the comma.
    digits = std::string(15, '0');
  } else {
    // The fraction in fixed-point notation with up to 15 significant digits.
    const Decimal15 d = ToDecimal15(fraction);
    std::string after;
    if (d.exponent < 0) {
      // A single's fraction lies in (0, 1), so its exponent is negative. For exponent -3 the text
      // is "00" followed by the digits.
      after = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
      while (!after.empty() && after.back() == '0') after.pop_back();
    } else {
      integral += 1;  // cannot happen for a single's fraction; kept whole all the same
    }
    // n=0 keeps no fraction digits, so only the integral part remains.
    const std::size_t keep = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (after.size() > keep) after.resize(keep);
    // The n-th kept digit decides the rounding: a value of 5 or more becomes 0 and carries one
    // into the digits before it. With n=2, 0.15 becomes "20", which is 0.2, while 0.12 stays 0.12.
    // With n=1, 0.95 carries into the integral part, giving 1.0.
    if (keep > 0 && after.size() == keep && after.back() >= '5') {
      after.back() = '0';
      bool carry = true;
      for (std::size_t i = keep - 1; carry && i-- > 0;) {
        if (after[i] == '9') {
          after[i] = '0';
        } else {
          ++after[i];
          carry = false;
        }
      }
      if (carry) integral += 1;
    }
    if (n < 15) after += std::string(static_cast<std::size_t>(15 - n), '0');
    digits = after;
  }
  // The result is built as decimal-comma text from the exact integral digits and read back; the
  // sign is applied afterwards.
  const auto value = TextToFloat(ExactIntegerText(integral) + "," + digits);
  const double result = value.value_or(0);
  return negative ? -result : result;
}

double CutFloatText(int n, double x) {
  // For example, n=3 on 12.5 cuts "12,5" to "12,", which reads back as 12.
  const std::string text = FloatToText(x).substr(0, n > 0 ? static_cast<std::size_t>(n) : 0);
  // A cut that leaves no number (a lone "-", half an exponent) reads as 0.
  return TextToFloat(text).value_or(0);
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int32_t> TextToInt(std::string_view text) {
  // Only an optional '-' followed by digits is accepted, so "+5" and " 5" are rejected. from_chars
  // reports values outside int32 as out of range, which also gives nullopt.
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == start || !AllDigits(text.substr(start))) return std::nullopt;
  std::int32_t value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsIntText(std::string_view text) { return TextToInt(text).has_value(); }

bool IsFloatText(std::string_view text) {
  if (text == "NAN") return true;
  // Accepts "5,", ",5" and "-,5". Exponents and "INF" are rejected here, although TextToFloat
  // reads them.
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  bool sawDigit = false;
  bool sawComma = false;
  for (; i < text.size(); ++i) {
    if (IsDigitChar(text[i])) {
      sawDigit = true;
    } else if (text[i] == ',' && !sawComma) {
      sawComma = true;
    } else {
      return false;
    }
  }
  return sawDigit;
}

bool IsByteText(std::string_view text) {
  const auto v = TextToInt(text);
  // The range -128..255 covers both the signed and the unsigned reading of one byte.
  return v && *v >= -128 && *v <= 255;
}

bool IsBoolText(std::string_view text) { return text == "1" || text == "0"; }
bool IsOneText(std::string_view text) { return text == "1"; }

bool FitsInLength(std::string_view text, std::size_t n) {
  // Only the text up to the first zero byte is counted: "ab\0cd" fits in 2.
  return std::min(text.find('\0'), text.size()) <= n;
}

bool IsAtMostOneChar(std::string_view text) { return text.size() <= 1; }
bool IsAtMostFourChars(std::string_view text) { return text.size() <= 4; }

// Only 1 counts as true; 2, for example, gives "0".
std::string BoolText(int b) { return b == 1 ? "1" : "0"; }
Bytes BoolByte(int b) { return Bytes(1, b == 1 ? '\x01' : '\x00'); }
bool FirstByteSet(std::string_view bytes) { return !bytes.empty() && bytes[0] != '\0'; }
std::uint8_t FirstByte(std::string_view bytes) {
  return bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}
Bytes ByteToChar(std::uint8_t b) { return Bytes(1, static_cast<char>(b)); }

std::string TextBeforeZero(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

RDmDbStrRec TextToZString(std::string_view text) {
  RDmDbStrRec rec;
  rec.bytes = WithZero(text);
  rec.count = static_cast<std::int32_t>(rec.bytes.size());
  return rec;
}

Bytes WithZero(std::string_view text) {
  Bytes out(text);
  out.push_back('\0');
  return out;
}

Bytes PadCode4(std::string_view text) {
  Bytes out(4, '\0');
  // A text longer than four bytes gives four zero bytes.
  if (text.size() <= 4) std::memcpy(out.data(), text.data(), text.size());
  return out;
}

Bytes CutHead(Bytes& bytes, std::size_t n) {
  // An n larger than the size takes all of the bytes.
  n = std::min(n, bytes.size());
  Bytes head = bytes.substr(0, n);
  bytes.erase(0, n);
  return head;
}

std::string TextBeforeSpace(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

// Removes the item and one separator from text. For example, "a,b;c" with ",;" returns "a" and
// leaves "b;c". When there is no separator, the whole text is returned and text is left empty.
std::string CutFirstItem(std::string& text, std::string_view separators) {
  const auto at = text.find_first_of(separators);
  if (at == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string item = text.substr(0, at);
  text.erase(0, at + 1);
  return item;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string IntText(std::int64_t n) { return std::to_string(n); }

// This is the lenient reading: an optional sign, then leading digits, stopping at the first
// non-digit. "12ab" gives 12, "" gives 0, and "99999999999" saturates at 2^32 and is then clamped
// to 2147483647.
std::int32_t TextInt(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && IsDigitChar(text[i]); ++i) {
    // Past the 32-bit range the value only saturates.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 32);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

int WindowStateToCode(WindowState state) {
  // Other maps to 0, a code that CodeToWindowState reads back as Normal.
  switch (state) {
    case WindowState::Normal: return 3;
    case WindowState::Minimized: return 2;
    case WindowState::Maximized: return 1;
    default: return 0;
  }
}

WindowState CodeToWindowState(int code) {
  // Codes 0, 3 and any unknown value all give Normal.
  switch (code) {
    case 2: return WindowState::Minimized;
    case 1: return WindowState::Maximized;
    default: return WindowState::Normal;
  }
}

}  // namespace didevu
