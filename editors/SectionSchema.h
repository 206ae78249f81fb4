// A section schema is data: the caption and folder of a section, its mask
// rule, an optional load correction, and one RowSpec per grid row saying
// which field (and which part of it) the row shows, through which row kind.
//
// The generic section editor (SectionEditor) and the record grid
// (RecordGrid) read nothing but these tables; adding a section means adding
// a table under editors/sections/ and naming it in SectionSchemas.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace didevu {

enum class MaskRule {
  Unique,       // repeats are warned about on loading and refused on create and save
  DummyExempt,  // as Unique, but the mask "dummy" may repeat; no warning on loading
  Repeatable,   // masks may repeat; no warning, no refusal
};

// What a row holds and how it is shown, checked and written. The first
// twelve are the general kinds; the rest are the few rows whose shown value
// is not the stored one, or whose check looks beyond the row itself.
enum class RowKind : std::uint8_t {
  Text,       // text and one zero byte
  Int32,      // signed 32-bit
  Float32,    // single precision
  Flag8,      // one byte shown as 0 / 1
  Shops,      // 4-byte word of shop numbers 1..30
  Raw,        // bytes kept whole in the row's raw store; button row
  TextList,   // elements with tag 1, each a text and a zero byte
  Byte8,      // one byte, 0..255 shown, -128..255 typed
  Choice,     // signed 32-bit shown with its list line's name; button row
  Code4,      // up to `width` characters padded with zero bytes to 4
  CodeList,   // elements with tag 1, each a Code4
  SoundList,  // kept whole in the row's raw store; button row (sound list editor)

  Time15,        // signed 32-bit holding fifteen times the shown value
  SwitchTime,    // ticks: shown (n - 1) / 15 + 0.1, cut to three characters
  PaddedName,    // `width` characters padded with blanks; shown without any blank
  RawInt32,      // 4 bytes shown as an integer, also kept whole in the raw store; button row
  NegatedFloat,  // single precision stored as the shown value times -1
  IntPlusOne,    // signed 32-bit shown plus 1
  TypeNumber,    // signed 32-bit replaced from `lookup` when row `other` names a type
  RecordNumber,  // signed 32-bit that must equal the record's index plus `offset`
  Damage10,      // single precision stored as the shown value / 10
  Spread10,      // single precision: (shown - row `other`) / 10
  SumWithOther,  // single precision: shown - row `other`
};

// Which bytes of a field a row stands for.
enum class PartType : std::uint8_t {
  Whole,    // the field's whole content
  Bytes,    // `size` bytes at `offset`; the field is written with the length the rows imply
  Tail,     // from `offset` to the end of the field
  Element,  // the `index`-th element (1-based), written with `tag`
};

struct FieldPart {
  PartType type = PartType::Whole;
  std::uint16_t offset = 0;
  std::uint16_t size = 0;
  std::uint16_t index = 0;
  std::uint8_t tag = 0;
};

constexpr FieldPart Whole() { return {}; }
constexpr FieldPart BytesAt(std::uint16_t offset, std::uint16_t size = 4) {
  return {PartType::Bytes, offset, size, 0, 0};
}
constexpr FieldPart TailFrom(std::uint16_t offset) { return {PartType::Tail, offset, 0, 0, 0}; }
constexpr FieldPart ElementAt(std::uint16_t index, std::uint8_t tag) {
  return {PartType::Element, 0, 0, index, tag};
}

// One line of a type table: the text typed in the source row and the
// number it puts into the type row.
struct TypeEntry {
  std::string_view text;
  std::int32_t number;
};

struct RowSpec {
  std::string_view name;  // the grid name, exactly, blanks included
  std::int16_t field = 0;  // 1-based
  FieldPart part;
  RowKind kind = RowKind::Text;
  bool button = false;  // shows "..." while the table is active
  // Kind parameters; which ones a kind reads is said at the kind.
  std::string_view list;         // Choice: the list text ("50     HUMAN\r...")
  std::string_view message;      // Code4, PaddedName: the row's own message
  std::span<const TypeEntry> lookup;  // TypeNumber
  std::int16_t other = 0;        // TypeNumber, Spread10, SumWithOther: the other row (1-based)
  std::int16_t width = 0;        // Code4: 1 or 4 characters; PaddedName: the padded width
  std::int16_t offset = 0;       // RecordNumber: the index plus this is the wanted value
};

// A correction applied while the section loads: field `field` of record k
// must hold k + offset; a record that does not is rewritten at once.
struct LoadCorrection {
  std::int16_t field = 0;
  std::int16_t offset = 0;
};

struct SectionSchema {
  std::string_view caption;   // without " (SINGL)" / " (LMP)"
  std::string_view dbFolder;  // "prints", "units", ...
  int section = 0;
  MaskRule maskRule = MaskRule::Unique;
  std::span<const RowSpec> rows;
  LoadCorrection loadCorrection{};  // field 0: none
  int recordFields = 0;             // fields a record of the section holds; 0: as the rows imply
};

// The number of fields the rows reach (the highest field number).
int HighestField(const SectionSchema& schema);

}  // namespace didevu
