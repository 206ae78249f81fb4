/*
 * Gives the program's arguments as UTF-8 and makes standard output and error pass UTF-8 bytes
 * through; on Windows the arguments are read from the wide command line, elsewhere argv is copied
 * as it is.
 */
#include "platform/CommandLine.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/WinText.h"

#include <shellapi.h>
#endif

namespace didevu {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  // If the wide command line cannot be split, control falls through to copying argv.
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return out;
  }
#endif
  std::vector<std::string> out;
  // A null argv entry becomes an empty string.
  for (int i = 0; i < argc; ++i) out.emplace_back(argv[i] ? argv[i] : "");
  return out;
}

void UseUtf8Output() {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace didevu
