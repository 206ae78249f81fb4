// The sound list of a voice record's field: a run of sound elements (tag 1),
// each holding four elements: File (tag 1, text and a zero byte), Unknown1
// (tag 2, a 4-byte integer), Text (tag 3) and Code (tag 4), texts in CP1251.
//
// Decoding takes elements by position and ignores their tags, as the game's
// own files are read: a text is what comes before its first zero byte, the
// integer is the first 4 bytes (fewer read as if padded with zeros), an
// element cut short gives what is there, and a sound with fewer than four
// elements has empty values for the missing ones. Nothing is read past the
// field. Encoding writes the tags above and the shortest length forms.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Conversions.h"

namespace didevu {

struct ASoundRec {
  std::string File;  // CP1251, no zero byte
  std::int32_t Unknown1 = 0;
  std::string Text;
  std::string Code;
  bool operator==(const ASoundRec&) const = default;
};

std::vector<ASoundRec> DecodeSoundList(std::string_view bytes);
Bytes EncodeSoundList(std::span<const ASoundRec> sounds);

// A sound template file: four lines ended by CR LF (File, Unknown1 in
// decimal, Text, Code).
std::string SoundTemplateText(const ASoundRec& sound);

}  // namespace didevu
