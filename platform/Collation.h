// Comparison and upper case in the user's locale (ICU here, the system's
// collation on Windows). Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace didevu {

// Negative, zero or positive, ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);
std::string LocaleUpper(std::string_view text);
// "*" any run of characters, "?" any one character; case-insensitive.
bool MatchesMask(std::string_view name, std::string_view mask);
// Simple case folding of one character, for searches that ignore case and
// keep every position of the text where it was.
char32_t FoldCase(char32_t c);
// Letters, digits and "_": what a whole-word search treats as part of a word.
bool IsWordCharacter(char32_t c);
// Whether two names are one name as Windows (and Wine) compares file and
// registry names: every letter without regard to case, character for
// character (simple case folding), never by the user's collation.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace didevu
