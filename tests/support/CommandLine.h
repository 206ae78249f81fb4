// Running one of our programs the way a build script does: one command line
// through the system's shell (sh, or cmd on Windows), with redirections.
#pragma once

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include "platform/WinText.h"
#else
#include <sys/wait.h>
#endif

namespace didevu::testing {

#ifdef _WIN32
inline constexpr const char* kNullDevice = "NUL";
#else
inline constexpr const char* kNullDevice = "/dev/null";
#endif

// The program's exit status; -1 when it did not end by itself.
inline int RunCommandLine(const std::string& line) {
#ifdef _WIN32
  // cmd drops the first and the last quote of a line that starts with one;
  // the outer pair keeps the line's own quotes. UTF-16, so that names
  // outside the ANSI code page arrive whole.
  return _wsystem(WideOf("\"" + line + "\"").c_str());
#else
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace didevu::testing
