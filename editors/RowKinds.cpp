/*
 * Holds the per-kind rules for a schema row: how stored field bytes become cell text (ShowRow),
 * how a typed cell is validated and sometimes rewritten (CheckRow), what form a refused row
 * expects (ExpectedForm, RefusalDetail) and how a cell becomes bytes again (WriteRow). The integer
 * kinds share one IntScale, so the check, the range text and the conversion agree on the same
 * factor and shift. Rows whose value depends on another row receive that row's cell or bytes
 * through ShowContext or CheckContext. Text travels between UTF-8 cells and Windows-1251 record
 * bytes.
 */
#include "editors/RowKinds.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Cp1251.h"
#include "core/FieldCodecs.h"

namespace didevu {
namespace {

// These are the 32-bit bounds held as 64-bit values, so a scaled typed value can be compared with
// them without overflowing.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

bool FitsInt32(std::int64_t v) { return v >= kIntMin && v <= kIntMax; }

// A typed integer before its row's conversion: an optional minus sign and
// digits, read wide so that a row shown as the stored value plus one can
// take back every value it shows (2147483647 is shown as 2147483648).
std::optional<std::int64_t> TypedInt(std::string_view cell) {
  const std::size_t start = !cell.empty() && cell[0] == '-' ? 1 : 0;
  // Allowing at most 12 digits keeps value * 15 well inside int64, so the scaled check cannot
  // overflow. An empty cell, a lone "-" and a leading "+" are all rejected.
  if (cell.size() == start || cell.size() - start > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : cell.substr(start)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // For example, "-42" sets start to 1, reads 42 and returns -42.
  return start ? -value : value;
}

// An unreadable cell writes as 0. CheckRow refuses such cells before WriteRow runs.
std::int64_t TypedIntOr0(std::string_view cell) { return TypedInt(cell).value_or(0); }

CheckResult Fail(std::string_view message) { return {false, std::string(message), std::nullopt}; }

std::string Show1251(std::string_view bytes) { return Cp1251ToUtf8(bytes); }

// The record bytes of a typed text. Callers check first; a text that still
// cannot be held comes back empty rather than with "?" in it.
Bytes To1251(std::string_view cell) { return Utf8ToCp1251(cell).value_or(Bytes()); }

std::string ShowFloat(double x) { return FloatToText(RoundToDigits(7, x)); }

// Text that is not a number reads as 0.0.
double Float(std::string_view cell) { return TextToFloat(cell).value_or(0.0); }

// IsFloatText lets a lone "," or "-," through; they are no numbers.
bool IsNumberText(std::string_view cell) { return IsFloatText(cell) && TextToFloat(cell).has_value(); }

// Only the space character is dropped; tabs and other blanks stay.
std::string RemoveBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// The list rule of TextList and CodeList rows: a comma list, cleaned of the
// blanks after its commas (the cleaned text goes back into the cell at
// once), checked again. The lengths of codes count record characters.
CheckResult CheckList(std::string_view cell, bool codes) {
  const std::string_view message = codes ? kCodeListMessage : kListMessage;
  if (!IsCommaListText(cell)) return Fail(message);
  CheckResult result;
  // A list of a million names is copied and looked at again only where
  // blanks were dropped.
  std::string_view cleaned = cell;
  if (HasBlankAfterComma(cell)) {
    result.cell = DropSpacesAfterCommas(cell);
    cleaned = *result.cell;
  }
  auto bytes = Utf8ToCp1251(cleaned);
  // Code lists are checked on the Windows-1251 bytes when the text converts, and otherwise on the
  // UTF-8 text. A text list is checked again only if cleaning changed it, because the unchanged
  // text already passed the first check.
  const bool ok = codes ? IsCodeListText(bytes ? *bytes : cleaned) : !result.cell || IsCommaListText(cleaned);
  // A bad list shape is reported before a code-page failure. Any cleaned text in result.cell goes
  // back into the cell even when the check fails.
  if (!ok) {
    result.ok = false;
    result.message = std::string(message);
  } else if (!bytes) {
    result.ok = false;
    result.message = std::string(kCodePageMessage);
  }
  return result;
}

CheckResult CheckText(std::string_view cell) {
  if (!Utf8ToCp1251(cell)) return Fail(kCodePageMessage);
  return {};
}

// The typed integer rows: the stored value is typed * factor + shift, and
// must be a signed 32-bit integer.
struct IntScale {
  std::int64_t factor = 1;
  std::int64_t shift = 0;
};
// Returns nullopt for every non-integer kind. Callers dereference the result only for the kinds
// listed here.
std::optional<IntScale> IntScaleOf(RowKind kind) {
  switch (kind) {
    case RowKind::Int32:
    case RowKind::RawInt32:
    case RowKind::Choice:
      return IntScale{};
    case RowKind::Time15:
      return IntScale{15, 0};
    case RowKind::IntPlusOne:
      return IntScale{1, -1};
    default:
      return std::nullopt;
  }
}

CheckResult CheckInt(std::string_view cell, IntScale scale) {
  auto v = TypedInt(cell);
  // For example, with Time15, 143165576 * 15 = 2147483640 fits in 32 bits, but 143165577 * 15 =
  // 2147483655 does not, so that value is refused.
  if (!v || !FitsInt32(*v * scale.factor + scale.shift)) return Fail(kGenericMessage);
  return {};
}

// The typed values CheckInt lets through, from the lowest to the highest.
std::string IntRangeText(IntScale scale) {
  // C++ division truncates toward zero, so floorDiv subtracts 1 when the remainder is negative;
  // with a positive divisor this rounds down.
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); };
  // The low bound is the ceiling, computed as -floor(-x). Time15 gives -143165576 to 143165576,
  // and IntPlusOne gives -2147483647 to 2147483648.
  const std::int64_t low = -floorDiv(-(kIntMin - scale.shift), scale.factor);
  const std::int64_t high = floorDiv(kIntMax - scale.shift, scale.factor);
  return "целое число от " + IntText(low) + " до " + IntText(high);
}

// The float the row would store must be a number or the NaN typed as
// "NAN"; a value beyond single precision would be stored as infinity.
CheckResult CheckFloat(const RowSpec& row, std::string_view cell, std::string_view otherCell) {
  if (!IsNumberText(cell)) return Fail(kGenericMessage);
  // The value is tested after the row's own conversion. Damage10's division by 10 and the other
  // cell used by Spread10 and SumWithOther therefore decide whether the stored float overflows.
  if (std::isinf(BytesToFloat(WriteRow(row, cell, otherCell)))) return Fail(kGenericMessage);
  return {};
}

// A list line's number is its text up to the first space, or the whole line if it has no space.
std::string_view LineNumber(std::string_view line) {
  auto blank = line.find(' ');
  return blank == std::string_view::npos ? line : line.substr(0, blank);
}

template <typename Visit>
void ForEachLine(std::string_view list, Visit visit) {
  int index = 0;
  while (!list.empty()) {
    auto end = list.find('\r');
    std::string_view line = list.substr(0, end);
    if (!visit(line, index)) return;
    ++index;
    if (end == std::string_view::npos) return;
    list.remove_prefix(end + 1);
  }
}

}  // namespace

// These are the kinds whose cell is set through a «...» button, as ExpectedForm's texts describe.
bool IsButtonKind(RowKind kind) {
  return kind == RowKind::Raw || kind == RowKind::RawInt32 || kind == RowKind::Choice ||
         kind == RowKind::SoundList;
}

// Only these kinds get a grid.raw store on load. Choice has a button but keeps no raw bytes.
bool KeepsRawBytes(RowKind kind) {
  return kind == RowKind::Raw || kind == RowKind::RawInt32 || kind == RowKind::SoundList;
}

// Any kind not listed here counts as a number.
bool ShowsNumber(RowKind kind) {
  switch (kind) {
    case RowKind::Text:
    case RowKind::Raw:
    case RowKind::TextList:
    case RowKind::Choice:
    case RowKind::Code4:
    case RowKind::CodeList:
    case RowKind::SoundList:
    case RowKind::PaddedName:
      return false;
    default:
      return true;
  }
}

// Returns the first line whose number equals the stored integer's decimal text. For example, 3
// with lines "1 a\r3 b" gives "3 b", and a number not in the list gives nullopt.
std::optional<std::string> ChoiceLine(std::string_view list, std::int32_t number) {
  const std::string wanted = IntText(number);
  std::optional<std::string> found;
  ForEachLine(list, [&](std::string_view line, int) {
    if (LineNumber(line) == wanted) {
      found = std::string(line);
      return false;
    }
    return true;
  });
  return found;
}

// Returns the 0-based position of the line matching the cell's leading number. It also returns 0
// when no line matches, which is the same as the first line.
int ChooserIndex(std::string_view list, std::string_view cell) {
  const std::string wanted = TextBeforeSpace(cell);
  int result = 0;
  ForEachLine(list, [&](std::string_view line, int index) {
    if (LineNumber(line) == wanted) {
      result = index;
      return false;
    }
    return true;
  });
  return result;
}

std::string ShowRow(const RowSpec& row, std::string_view bytes, const ShowContext& context) {
  switch (row.kind) {
    case RowKind::Text:
      return Show1251(TextBeforeZero(bytes));
    case RowKind::Int32:
    case RowKind::TypeNumber:
    case RowKind::RecordNumber:
    case RowKind::RawInt32:
      return IntText(BytesToInt(bytes));
    case RowKind::Float32:
      return ShowFloat(BytesToFloat(bytes));
    case RowKind::Flag8:
      return FirstByteSet(bytes) ? "1" : "0";
    case RowKind::Shops:
      return BitsToNumberList(BytesToInt(bytes));
    case RowKind::Raw:
      return DescribeZeroField(bytes, bytes.size());
    case RowKind::TextList:
    case RowKind::CodeList:
    {
      // A list of a million names is shown without a second pass over it.
      bool ascii = false;
      std::string text = ElementsToTextList(bytes, &ascii);
      if (ascii) return text;  // moved, not copied
      return Show1251(text);
    }
    case RowKind::Byte8:
      return IntText(FirstByte(bytes));
    case RowKind::Choice: {
      const std::int32_t n = BytesToInt(bytes);
      // A number that is not in the list shows as the bare number.
      return ChoiceLine(row.list, n).value_or(IntText(n));
    }
    case RowKind::Code4:
      return Show1251(TextBeforeZero(bytes));
    case RowKind::SoundList:
      return DescribeSoundList(bytes);
    case RowKind::Time15:
      // This is integer division: a stored 60 shows 4.
      return IntText(BytesToInt(bytes) / 15);
    case RowKind::SwitchTime:
      return ShowFloat(TicksToTime(bytes));
    case RowKind::PaddedName:
      return Show1251(RemoveBlanks(TextBeforeZero(bytes)));
    case RowKind::NegatedFloat:
      return ShowFloat(-1.0 * BytesToFloat(bytes));
    case RowKind::IntPlusOne:
      // The value is widened before adding one, so a stored 2147483647 shows 2147483648 without
      // overflow.
      return IntText(static_cast<std::int64_t>(BytesToInt(bytes)) + 1);
    case RowKind::Damage10:
      // For example, a stored 1.5 shows 15.
      return FloatToText(RoundToDigits(7, BytesToFloat(bytes)) * 10);
    case RowKind::Spread10:
      // For example, a stored 0.2 with the other cell at 3 shows 5. WriteRow undoes this: 5/10 -
      // 3/10 = 0.2.
      return FloatToText(RoundToDigits(7, BytesToFloat(bytes)) * 10 + Float(context.otherCell));
    case RowKind::SumWithOther:
      // Showing reads the other row's bytes, while WriteRow subtracts the other row's cell. For
      // example, other 2 and own 1 show 3, and writing 3 against an other cell of 2 stores 1.
      return FloatToText(RoundToDigits(7, BytesToFloat(context.otherBytes)) +
                         RoundToDigits(7, BytesToFloat(bytes)));
  }
  return {};
}

CheckResult CheckRow(const RowSpec& row, std::string_view cell, const CheckContext& context) {
  switch (row.kind) {
    case RowKind::Text:
      return CheckText(cell);
    case RowKind::Int32:
    case RowKind::RawInt32:
    case RowKind::Time15:
    case RowKind::IntPlusOne:
      return CheckInt(cell, *IntScaleOf(row.kind));
    case RowKind::Float32:
    case RowKind::NegatedFloat:
    case RowKind::Damage10:
    case RowKind::Spread10:
    case RowKind::SumWithOther:
      return CheckFloat(row, cell, context.otherCell);
    case RowKind::SwitchTime: {
      if (!IsNumberText(cell)) return Fail(kGenericMessage);
      // The ticks are a 32-bit integer; a time they cannot hold is refused.
      const double ticks = std::nearbyint((Float(cell) - 0.1) * 15 + 1);
      // This negated comparison also refuses NaN, since every comparison with NaN is false.
      if (!(ticks >= static_cast<double>(kIntMin) && ticks <= static_cast<double>(kIntMax)))
        return Fail(kGenericMessage);
      return {};
    }
    case RowKind::Flag8:
      return IsBoolText(cell) ? CheckResult{} : Fail(kFlag8Message);
    case RowKind::Shops:
      // A list of the right shape whose numbers NumberListToBits cannot pack is refused as well.
      if (!IsNumberListText(cell) || !NumberListToBits(cell)) return Fail(kShopsMessage);
      return {};
    case RowKind::Raw:
    case RowKind::SoundList:
      // These cells are never parsed, because WriteRow writes the kept bytes rather than the cell.
      return {};
    case RowKind::TextList:
      return CheckList(cell, false);
    case RowKind::CodeList:
      return CheckList(cell, true);
    case RowKind::Byte8:
      return IsByteText(cell) ? CheckResult{} : Fail(kByte8Message);
    case RowKind::Choice:
      // Only the number before the first space is checked, so a cell holding a whole list line
      // such as "3 b" passes.
      return CheckInt(TextBeforeSpace(cell), *IntScaleOf(row.kind));
    case RowKind::Code4: {
      auto bytes = Utf8ToCp1251(cell);
      if (!bytes) return Fail(kCodePageMessage);
      // A width of 1 or less means a one-character code; any larger width allows up to four
      // characters.
      const bool fits = row.width <= 1 ? IsAtMostOneChar(*bytes) : IsAtMostFourChars(*bytes);
      return fits ? CheckResult{} : Fail(row.message.empty() ? kGenericMessage : row.message);
    }
    case RowKind::PaddedName: {
      auto bytes = Utf8ToCp1251(cell);
      if (!bytes) return Fail(kCodePageMessage);
      if (!FitsInLength(*bytes, static_cast<std::size_t>(row.width)))
        return Fail(row.message.empty() ? kGenericMessage : row.message);
      return {};
    }
    case RowKind::TypeNumber: {
      // The cell only has to be an integer. If the other row's cell equals an entry's text, the
      // cell is overwritten with that entry's number; otherwise it stays as typed.
      if (!TextToInt(cell)) return Fail(kGenericMessage);
      CheckResult result;
      for (const TypeEntry& entry : row.lookup)
        if (context.otherCell == entry.text) {
          result.cell = IntText(entry.number);
          break;
        }
      return result;
    }
    case RowKind::RecordNumber: {
      auto v = TextToInt(cell);
      if (!v) return Fail(kGenericMessage);
      const std::int64_t wanted = static_cast<std::int64_t>(context.recordIndex) + row.offset;
      // For example, with recordIndex 4 and offset 1, the cell must read 5, and the refusal
      // message ends with 5.
      if (*v != wanted) return Fail(std::string(row.message) + IntText(wanted));
      return {};
    }
  }
  return {};
}

std::string ExpectedForm(const RowSpec& row, const CheckContext& context) {
  constexpr std::string_view kFloat = "число с десятичной запятой, например 1,5";
  constexpr std::string_view kCodePage = "только символы кодировки Windows-1251";
  switch (row.kind) {
    case RowKind::Int32:
    case RowKind::RawInt32:
    case RowKind::Time15:
    case RowKind::IntPlusOne:
      return IntRangeText(*IntScaleOf(row.kind));
    case RowKind::TypeNumber:
      // TypeNumber has no IntScale, so it gets the plain 32-bit range.
      return IntRangeText({});
    case RowKind::Choice:
      return IntRangeText(*IntScaleOf(row.kind)) + " или строка списка кнопки «...»";
    case RowKind::RecordNumber:
      return "целое число " + IntText(static_cast<std::int64_t>(context.recordIndex) + row.offset) +
             " (номер записи в списке)";
    case RowKind::Float32:
    case RowKind::NegatedFloat:
    case RowKind::Damage10:
    case RowKind::Spread10:
    case RowKind::SumWithOther:
    case RowKind::SwitchTime:
      return std::string(kFloat);
    case RowKind::Flag8:
      return "0 (нет) или 1 (да)";
    case RowKind::Byte8:
      return "целое число от -128 до 255";
    case RowKind::Shops:
      return "номера магазинов от 1 до 30 через запятую, начиная с цифры, например 1,5,12";
    case RowKind::Text:
      return "текст; " + std::string(kCodePage);
    case RowKind::TextList:
      return "тексты через запятую, без запятой в начале и в конце и без двух запятых подряд; " +
             std::string(kCodePage);
    case RowKind::CodeList:
      return "коды до 4 символов через запятую, без запятой в начале и в конце и без двух "
             "запятых подряд; " +
             std::string(kCodePage);
    case RowKind::Code4:
      return (row.width <= 1 ? "не больше 1 символа; " : "код до 4 символов; ") + std::string(kCodePage);
    case RowKind::PaddedName:
      return "текст до " + IntText(row.width) + " символов; " + std::string(kCodePage);
    case RowKind::Raw:
    case RowKind::SoundList:
      return "байты поля, задаются кнопкой «...»";
  }
  return {};
}

std::string RefusalDetail(const RowSpec& row, const CheckContext& context) {
  // Puts the row's name in guillemets, then the expected form from ExpectedForm.
  return "«" + std::string(row.name) + "»: " + ExpectedForm(row, context);
}

Bytes WriteRow(const RowSpec& row, std::string_view cell, std::string_view otherCell, Bytes* raw) {
  switch (row.kind) {
    case RowKind::Text:
      // Written as a zero-terminated Windows-1251 string.
      return TextToZString(To1251(cell)).bytes;
    case RowKind::Int32:
    case RowKind::TypeNumber:
    case RowKind::RecordNumber:
      // A cell that does not parse writes 0; CheckRows is expected to have refused it first.
      return IntToBytes(TextToInt(cell).value_or(0));
    case RowKind::Float32:
      return FloatToBytes(Float(cell));
    case RowKind::Flag8:
      // Any cell other than "1" writes 0.
      return BoolByte(cell == "1" ? 1 : 0);
    case RowKind::Shops:
      return IntToBytes(NumberListToBits(cell).value_or(0));
    case RowKind::Raw:
    case RowKind::SoundList:
      // Writes the kept store, or empty bytes when the row kept nothing.
      return raw ? *raw : Bytes();
    case RowKind::TextList:
      return TextListToElements(To1251(cell));
    case RowKind::CodeList:
      return CodeListToElements(To1251(cell));
    case RowKind::Byte8:
      // Only the low 8 bits are kept, so both -1 and 255 write 0xFF.
      return ByteToChar(static_cast<std::uint8_t>(TextToInt(cell).value_or(0) & 0xFF));
    case RowKind::Choice:
      // For example, "3 b" writes 3.
      return IntToBytes(TextToInt(TextBeforeSpace(cell)).value_or(0));
    case RowKind::Code4:
      return PadCode4(To1251(cell));
    case RowKind::Time15:
      // For example, typed 4 writes 60.
      return IntToBytes(static_cast<std::int32_t>(TypedIntOr0(cell) * 15));
    case RowKind::SwitchTime:
      return TimeToTicks(Float(cell));
    case RowKind::PaddedName: {
      Bytes name = To1251(cell);
      // A shorter name is padded with spaces up to the width; nothing is cut here, because
      // CheckRow refuses over-long names. ShowRow strips the spaces again.
      if (name.size() < static_cast<std::size_t>(row.width)) name.resize(row.width, ' ');
      return name;
    }
    case RowKind::RawInt32: {
      // The kept bytes go back unchanged while the typed number is theirs;
      // a short kept field is filled up with zero bytes.
      const std::int32_t typed = TextToInt(cell).value_or(0);
      // When the typed number equals the store's first four bytes read as an integer, those bytes
      // go back as they are, and anything the store holds past four bytes is not written.
      if (raw && BytesToInt(*raw) == typed) {
        Bytes bytes = raw->substr(0, 4);
        bytes.resize(4, '\0');
        return bytes;
      }
      Bytes bytes = IntToBytes(typed);
      // The store takes the new bytes, so the next write of the same number takes the unchanged
      // path.
      if (raw) *raw = bytes;
      return bytes;
    }
    case RowKind::NegatedFloat:
      return FloatToBytes(-1.0 * Float(cell));
    case RowKind::IntPlusOne:
      // For example, 2147483648 - 1 = 2147483647, which fits in an int32.
      return IntToBytes(static_cast<std::int32_t>(TypedIntOr0(cell) - 1));
    case RowKind::Damage10:
      return FloatToBytes(Float(cell) / 10);
    case RowKind::Spread10:
      return FloatToBytes(Float(cell) / 10 - Float(otherCell) / 10);
    case RowKind::SumWithOther:
      return FloatToBytes(Float(cell) - Float(otherCell));
  }
  return {};
}

// Returns how many bytes a kind occupies in its field: 1 for byte-sized kinds, 0 for kinds of
// variable length and 4 for every other kind.
std::size_t StoredWidth(RowKind kind) {
  switch (kind) {
    case RowKind::Flag8:
    case RowKind::Byte8:
      return 1;
    case RowKind::Text:
    case RowKind::Raw:
    case RowKind::TextList:
    case RowKind::CodeList:
    case RowKind::SoundList:
    case RowKind::PaddedName:
      return 0;
    default:
      return 4;
  }
}

}  // namespace didevu
