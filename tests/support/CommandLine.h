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

// One argument in double quotes. On Windows a backslash before the closing
// quote would escape it, so the trailing backslashes of a folder are doubled.
inline std::string Quoted(const std::string& argument) {
  std::string out = "\"" + argument;
#ifdef _WIN32
  for (auto it = argument.rbegin(); it != argument.rend() && *it == '\\'; ++it) out += '\\';
#endif
  return out + "\"";
}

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
