// Row kinds as pure functions: how a part of a field is shown in the grid,
// how a typed cell is checked (and with which message), and how it is
// written back. No record, no disk, no prompts here.
//
// Cells are UTF-8, as the grid shows them; part bytes are the record's
// bytes (texts in CP1251). Texts cross between the two only here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Conversions.h"
#include "editors/SectionSchema.h"

namespace didevu {

// Messages of the checks.
inline constexpr std::string_view kGenericMessage = "Выделенное поле имеет неправильный формат.";
inline constexpr std::string_view kFlag8Message =
    "Выделенное поле имеет неправильный формат. Либо ноль - значит \"нет\", либо единица - "
    "значит \"да\" (тобиш 0=False, 1=True)";
inline constexpr std::string_view kShopsMessage =
    "Выделенное поле имеет неправильный формат. Это должен быть список номеров магазинов, "
    "разделенный запятыми, и заканчивающийся последней цифрой магазина (никаких других "
    "символов дальше)";
inline constexpr std::string_view kByte8Message =
    "Выделенное поле имеет неправильный формат. Не больше 255 и не меньше -128 (1 байт)";
inline constexpr std::string_view kListMessage =
    "Выделенное поле имеет неправильный формат.\rЭто должен быть список текстовых значений, "
    "разделенный запятыми. Запятой в конце и начале быть не должно, 2-х запятых подряд быть не "
    "должно, лишние пробелы (после запятых) удаляются.";
inline constexpr std::string_view kCodeListMessage =
    "Выделенное поле имеет неправильный формат.\rЭто должен быть список текстовых значений, "
    "разделенный запятыми. Запятой в конце и начале быть не должно, 2-х запятых подряд быть не "
    "должно, лишние пробелы (после запятых) удаляются.\rКаждый элемент списка не должен быть "
    "длиннее 4 символов.";
// A typed text holding a character that the record's code page cannot hold
// is refused rather than written as "?".
inline constexpr std::string_view kCodePageMessage =
    "Выделенное поле содержит символы, которых нет в кодировке Windows-1251. Такой текст нельзя "
    "записать в базу.";

// True for the kinds whose row carries a "..." button whatever the table
// says (Raw, RawInt32, Choice, SoundList).
bool IsButtonKind(RowKind kind);
// True for the kinds that keep their field's bytes in a raw store.
bool KeepsRawBytes(RowKind kind);
// True for the kinds whose cell shows a number (or a list of numbers): its
// text holds only characters of kNumberShownChars.
bool ShowsNumber(RowKind kind);
// Digits, sign, decimal comma, exponent, and the letters of INF and NAN.
inline constexpr std::string_view kNumberShownChars = "0123456789+-,EINFA";

// The bytes a whole field of the kind holds (4 for numbers and codes, 1 for
// flags and bytes), or 0 when any length is right.
std::size_t StoredWidth(RowKind kind);

// What ShowRow may need besides the part's bytes.
struct ShowContext {
  std::string_view otherCell;   // Spread10: the text already shown in row `other`
  std::string_view otherBytes;  // SumWithOther: the part bytes of row `other`
};
// The cell text for a part's bytes. Raw, RawInt32 and SoundList rows are
// shown from their raw store, which LoadRows fills with the same bytes.
std::string ShowRow(const RowSpec& row, std::string_view bytes, const ShowContext& context = {});

// What CheckRow may need besides the cell.
struct CheckContext {
  int recordIndex = 0;         // the mask list's selected index (0-based)
  std::string_view otherCell;  // TypeNumber: the cell of row `other`
};
struct CheckResult {
  bool ok = true;
  std::string message;              // when not ok
  std::optional<std::string> cell;  // the cell's new text; it stays even when another row fails
};
CheckResult CheckRow(const RowSpec& row, std::string_view cell, const CheckContext& context = {});

// What CheckRow accepts for the row, in a few Russian words ("целое число
// от -2147483648 до 2147483647"), and the line that explains a refused
// value with it: «grid name»: expected form.
std::string ExpectedForm(const RowSpec& row, const CheckContext& context = {});
std::string RefusalDetail(const RowSpec& row, const CheckContext& context = {});

// The part's bytes for a cell that passed CheckRow. `otherCell` is the
// cell of row `other` (Spread10, SumWithOther). `raw` is the row's raw
// store for the kinds that keep one; RawInt32 may replace it.
Bytes WriteRow(const RowSpec& row, std::string_view cell, std::string_view otherCell = {},
               Bytes* raw = nullptr);

// The chooser of a Choice row: the 0-based line of `list` whose number
// equals the cell's text before its first blank, or 0 when none does.
int ChooserIndex(std::string_view list, std::string_view cell);
// The list line for a number, or nothing when the list has none.
std::optional<std::string> ChoiceLine(std::string_view list, std::int32_t number);

}  // namespace didevu
