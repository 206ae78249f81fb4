// The short (8.3) form of an existing path, for command lines of programs
// that do not cope with long or non-ASCII names. Where the file system has
// no short names the path comes back unchanged, and so does a path that has
// no short form (one that does not exist).
#pragma once

#include <string>

namespace didevu {

std::string ShortPathOf(const std::string& path);

}  // namespace didevu
