// Encodes the layout tables of DemoLayouts.cpp into records and database
// files. Every length is written in its shortest form, the root tag is 01,
// the sections come 1..N and the trailer is the usual one, so unpacking a
// demo database and building it again gives back the same bytes.
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/Cp1251.h"
#include "core/Conversions.h"
#include "core/Database.h"
#include "core/Element.h"
#include "core/FieldCodecs.h"
#include "demo/Demo.h"
#include "demo/DemoInternal.h"
#include "demo/DemoLayouts.h"

namespace didevu {

namespace demo {

namespace {

// Empty pieces are kept, and N separators give N+1 parts. Example: "a;;b" gives "a", "" and "b";
// empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Empty pieces are dropped, so runs of spaces and leading or trailing spaces do not produce empty
// words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view w : Split(text, ' '))
    if (!w.empty()) words.push_back(w);
  return words;
}

std::int64_t ParseInt(std::string_view text) {
  std::int64_t n = 0;
  // On unparsable or empty text, from_chars leaves n untouched, so the result is 0; any text after
  // the number is ignored.
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

double ParseFloat(std::string_view text) {
  double x = 0;
  // The float parse works the same way: "" or "x" gives 0, and "1.5abc" gives 1.5.
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

Bytes IntField(std::string_view text) {
  // The value is narrowed to 32 bits; the largest sample, 2147483647, still fits.
  return IntToBytes(static_cast<std::int32_t>(ParseInt(text)));
}

Bytes ZText(std::string_view utf8) { return WithZero(Cp1251(utf8)); }

// One value of a group or sound: 't' a zero-terminated text, 'i' an
// integer, 'f' a float.
Bytes Scalar(char kind, std::string_view text) {
  // Any kind letter other than 't' or 'i' is encoded as a float.
  switch (kind) {
    case 't': return ZText(text);
    case 'i': return IntField(text);
    default: return FloatToBytes(ParseFloat(text));
  }
}

Bytes SoundList(std::string_view value) {
  Bytes list;
  // An empty value gives an empty list with no elements, which is how a record without sounds is
  // written.
  if (value.empty()) return list;
  for (std::string_view sound : Split(value, '+')) {
    // Sounds are separated by '+', and each has the parts file|number|text|code.
    std::vector<std::string_view> parts = Split(sound, '|');
    // Missing parts become empty views. Example: "a.wav|0" gets an empty text and code, written as
    // zero-terminated empty texts.
    parts.resize(4);
    Bytes one = AddElement({}, ZText(parts[0]), 1);
    one = AddElement(one, IntField(parts[1]), 2);
    one = AddElement(one, ZText(parts[2]), 3);
    one = AddElement(one, ZText(parts[3]), 4);
    // Each sound becomes an element tagged 1 inside the list, holding sub-elements tagged 1 to 4.
    list = AddElement(list, one, 1);
  }
  return list;
}

}  // namespace

// A text that cannot be converted becomes an empty string rather than an error.
std::string Cp1251(std::string_view utf8) { return Utf8ToCp1251(utf8).value_or(std::string()); }

Bytes EncodeField(const FieldLayout& field, std::string_view value) {
  switch (field.kind) {
    case Kind::Text: return ZText(value);
    case Kind::Int: return IntField(value);
    case Kind::Float: return FloatToBytes(ParseFloat(value));
    case Kind::Floats: {
      Bytes out;
      for (std::string_view w : Words(value)) out += FloatToBytes(ParseFloat(w));
      return out;
    }
    case Kind::Bytes: {
      Bytes out;
      // Each word becomes one byte, keeping only its low 8 bits: "255" gives 0xFF and "256" gives
      // 0x00.
      for (std::string_view w : Words(value)) out += static_cast<char>(ParseInt(w) & 0xFF);
      return out;
    }
    case Kind::Shops: {
      std::int32_t word = 0;
      // Each comma-separated number goes through BitValue, and the results are ORed into one
      // 32-bit word.
      for (std::string_view w : Split(value, ',')) word |= BitValue(static_cast<int>(ParseInt(w)));
      return IntToBytes(word);
    }
    // The sample is a count, not a value: "8" gives eight zero bytes.
    case Kind::Zero: return Bytes(static_cast<std::size_t>(ParseInt(value)), '\0');
    case Kind::TextList: return TextListToElements(Cp1251(value));
    case Kind::CodeList: return CodeListToElements(value);
    case Kind::Code4: return PadCode4(value);
    case Kind::Group: {
      Bytes out;
      std::vector<std::string_view> values = Split(value, '|');
      // field.parts lists the elements as a kind letter followed by a tag. Example: the parts "f1
      // i2 i3" with the value "0.8|150|45" give float 0.8 tagged 1, then integer 150 tagged 2,
      // then integer 45 tagged 3. A null parts string gives no elements.
      std::vector<std::string_view> parts = Words(field.parts ? field.parts : "");
      for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        // A value with fewer '|' pieces than there are parts encodes the missing ones from empty
        // text, which gives 0 or an empty text.
        std::string_view text = i < values.size() ? values[i] : std::string_view();
        auto tag = static_cast<std::uint8_t>(ParseInt(part.substr(1)));
        out = AddElement(out, Scalar(part[0], text), tag);
      }
      return out;
    }
    case Kind::Lever: {
      std::vector<std::string_view> parts = Split(value, '|');
      parts.resize(2);
      Bytes name = Cp1251(parts[0]);
      // The name is padded with spaces to 24 bytes, and longer names are kept whole. Example:
      // "gate" becomes "gate" followed by 20 spaces, then the zero-terminated text.
      if (name.size() < 24) name.append(24 - name.size(), ' ');
      return name + ZText(parts[1]);
    }
    case Kind::Sounds: return SoundList(value);
  }
  return {};
}

std::size_t RecordCount(const SectionLayout& section) {
  // The first field decides how many records there are; fields with fewer samples cycle through
  // theirs in SampleOf.
  return section.fields.empty() ? 0 : SampleCount(section.fields.front().samples);
}

Bytes Record(const SectionLayout& section, std::size_t r, const std::string* maskOverride) {
  Bytes content;
  int n = 0;
  for (const FieldLayout& field : section.fields) {
    // A field with repeat k is written as k consecutive elements. n counts elements across all
    // fields and becomes the tag, so tags run 1, 2, 3 ... with no gaps.
    for (int k = 0; k < field.repeat; ++k) {
      ++n;
      // Only element 1 is replaced by the override; templates use it to give record 0 the
      // template's name.
      Bytes value = n == 1 && maskOverride ? ZText(*maskOverride)
                                           : EncodeField(field, SampleOf(field.samples, r));
      content = AddElement(content, value, static_cast<std::uint8_t>(n));
    }
  }
  // A record is tag byte 01, the content's length and then the content.
  return "\x01" + EncodeLength(content.size()) + content;
}

std::string MaskOf(const SectionLayout& section, std::size_t r) {
  return SampleOf(section.fields.front().samples, r);
}

}  // namespace demo

std::vector<DemoFile> DemoDatabases(bool multi) {
  std::vector<DemoFile> files;
  for (const demo::DatabaseLayout& database : demo::DemoLayouts()) {
    // The multi set skips layouts with inMulti false, which are acks.db and quests.qdb in
    // DemoLayouts.
    if (multi && !database.inMulti) continue;
    Bytes root;
    std::uint8_t tag = 0;
    for (const demo::SectionLayout& section : database.sections) {
      Bytes records;
      for (std::size_t r = 0; r < demo::RecordCount(section); ++r)
        records += demo::Record(section, r, nullptr);
      // Sections are tagged 1..N in layout order, and each section element's content is its
      // records placed end to end.
      root = AddElement(root, records, ++tag);
    }
    files.push_back({database.fileName,
                     "\x01" + EncodeLength(root.size()) + root + std::string(kDatabaseTrailer)});
  }
  return files;
}

bool WriteDemoDatabases(const std::string& folder, bool multi) {
  return demo::WriteFiles(folder, DemoDatabases(multi));
}

}  // namespace didevu
