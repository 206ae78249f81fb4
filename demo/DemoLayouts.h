// The sample databases as data: for every database file, its sections, and
// for every section the kind of each field and a few sample values. Record r
// of a section takes sample r (counting from 0, wrapping round) of each
// field; the number of records is the number of samples of field 1.
//
// Sample texts are UTF-8 and become CP1251 when encoded. Within one field's
// samples, ";" separates records. Inside a value:
//   Floats, Bytes   blanks between the numbers; floats take a decimal dot
//   Group           "|" between the parts; parts names each part's kind and
//                   tag ("f1 i2 i3": a float tagged 1, integers tagged 2, 3)
//   TextList,
//   CodeList        "," between the items (an empty value is an empty list)
//   Lever           "name|description"
//   Sounds          "+" between sounds, "|" between file, number, text, code
//   Zero            the field's length in bytes
#pragma once

#include <string>
#include <vector>

namespace didevu::demo {

enum class Kind {
  Text,      // a zero-terminated text
  Int,       // a signed 32-bit integer
  Float,     // a single-precision float
  Floats,    // several floats one after another
  Bytes,     // several single bytes (flags and one-byte values)
  Shops,     // a flag word of shop numbers 1..30
  Zero,      // raw bytes the editors do not show: zeros of the given length
  TextList,  // elements tagged 1, each a zero-terminated text
  CodeList,  // elements tagged 1, each a code padded to 4 bytes
  Code4,     // a code of up to 4 characters padded to 4 bytes
  Group,     // tagged elements, one per value
  Lever,     // a name padded with blanks to 24 characters, a text, a zero
  Sounds,    // a sound list: one element per sound of four tagged values
};

struct FieldLayout {
  Kind kind;
  const char* samples;
  const char* parts = nullptr;  // Group only
  int repeat = 1;               // this many fields alike in a row
};

struct SectionLayout {
  std::vector<FieldLayout> fields;
};

struct DatabaseLayout {
  const char* fileName;  // items.idb
  bool inMulti;          // the multiplayer set has it too
  std::vector<SectionLayout> sections;
};

// The eight database files in the order the single set lists them.
const std::vector<DatabaseLayout>& DemoLayouts();

// Sample r of a field (wrapping round), and the number of samples.
std::string SampleOf(const char* samples, std::size_t r);
std::size_t SampleCount(const char* samples);

}  // namespace didevu::demo
