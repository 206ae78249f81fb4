// The one converter between the CP1251 bytes of records and game texts and
// the UTF-8 of everything the user sees.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace didevu {

// One character (up to U+10FFFF) appended in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Every CP1251 byte has a character (0x98, unassigned, maps to U+FFFD).
std::string Cp1251ToUtf8(std::string_view cp1251);

// nullopt when the text holds a character CP1251 cannot hold, or is not
// valid UTF-8; firstBad then tells the 0-based character index of the
// first such character.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8, std::size_t* firstBad = nullptr);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

}  // namespace didevu
