// A program's arguments as UTF-8, the one encoding the rest of the program
// speaks. On Windows main's narrow argv is in the ANSI code page, where a
// Cyrillic folder name arrives as "????"; the arguments are read again from
// the wide command line instead. Elsewhere argv is taken as it is.
#pragma once

#include <string>
#include <vector>

namespace didevu {

// The arguments, argv[0] included.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry the program's UTF-8 bytes as they are: on
// Windows without the text mode's CR before each LF, and a console shows
// them as UTF-8. Nothing to do elsewhere.
void UseUtf8Output();

}  // namespace didevu
