// A sound list as JSON, for the command line:
//   [{"position":1,"file":"...","unknown1":0,"text":"...","code":"..."}, ...]
// Texts are UTF-8 in JSON and CP1251 in the record.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sounds/SoundList.h"

namespace didevu {

// One object per line inside the array.
std::string SoundsToJson(std::span<const ASoundRec> sounds);

// The four values of each object in the grid's row order (File, Unknown1,
// Text, Code), UTF-8, Unknown1 as the number's text; "position" is
// optional and ignored (the array's order is the list's). Nothing, with
// *error saying what and where, for anything else: a syntax error, a
// missing, repeated or unknown key, a value that is neither a string nor a
// number.
std::optional<std::vector<std::array<std::string, 4>>> SoundValuesFromJson(std::string_view json,
                                                                           std::string* error);

}  // namespace didevu
