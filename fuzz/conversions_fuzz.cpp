// The number and text conversions on arbitrary input, with the round trips
// that hold: four bytes through an integer or a single float and back, an
// integer through its text, a single float through its text (15 digits
// hold every single exactly), CP1251 through UTF-8, and the validators
// agreeing with the readers.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Conversions.h"
#include "core/Cp1251.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace didevu;
  fuzz::FuzzInput in(data, size);
  std::string four;
  for (int i = 0; i < 4; ++i) four.push_back(static_cast<char>(in.Byte()));
  const int digits = in.Byte() % 20;
  const std::string separators = in.Piece(3);
  const std::string text = in.Rest();

  const std::int32_t n = BytesToInt(four);
  if (IntToBytes(n) != four) std::abort();
  if (TextToInt(IntText(n)) != n || TextInt(IntText(n)) != n) std::abort();
  const float f = BytesToFloat(four);
  if (!std::isnan(f) && FloatToBytes(f) != four) std::abort();
  if (std::isnan(f) && FloatToBytes(f) != std::string(4, '\xFF')) std::abort();
  if (BitsFromSingle(SingleFromBits(static_cast<std::uint32_t>(n))) != static_cast<std::uint32_t>(n))
    std::abort();
  if (std::isfinite(f)) {
    const auto back = TextToFloat(FloatToText(f));
    if (!back || static_cast<float>(*back) != f) std::abort();
    if (FloatToText(f).find(',') == std::string::npos) std::abort();  // 5 is shown as 5,0
  }
  (void)RoundToDigits(digits, f);
  (void)CutFloatText(digits, f);
  (void)TimeToTicks(TicksToTime(four));

  // The readers of typed texts.
  if (IsIntText(text) != TextToInt(text).has_value()) std::abort();
  if (auto v = TextToInt(text); v && IntText(*v) != text && text != "-0" && text[0] != '0' &&
                                 text.substr(0, 2) != "-0")
    std::abort();
  if (IsFloatText(text)) (void)TextToFloat(text);
  if (auto x = TextToFloat(text)) (void)FloatToBytes(*x);
  (void)IsByteText(text);
  (void)IsAtMostFourChars(text);
  (void)FitsInLength(text, static_cast<std::size_t>(digits));
  if (AsciiUpper(text).size() != text.size()) std::abort();
  (void)TextBeforeSpace(text);

  // Zero-terminated texts and the small text tools.
  const RDmDbStrRec z = TextToZString(text);
  if (z.count != static_cast<std::int32_t>(z.bytes.size()) || TextBeforeZero(z.bytes) != TextBeforeZero(text))
    std::abort();
  if (PadCode4(text).size() != 4) std::abort();
  const std::string seps = separators.empty() ? std::string(",") : separators;
  std::string rest = text;
  const std::string item = CutFirstItem(rest, seps);
  if (text.find_first_of(seps) != std::string::npos ? item + text[item.size()] + rest != text
                                                    : item != text || !rest.empty())
    std::abort();
  Bytes head = text;
  const Bytes cut = CutHead(head, static_cast<std::size_t>(digits));
  if (cut + head != text) std::abort();

  // CP1251 bytes through UTF-8 and back, byte for byte.
  const std::string utf8 = Cp1251ToUtf8(text);
  if (!IsUtf8(utf8) || Utf8ToCp1251(utf8) != text) std::abort();
  if (Utf8ToCp1251(text) && !IsUtf8(text)) std::abort();
  return 0;
}
