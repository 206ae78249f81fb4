// didevu-demo: writes the pieces of a demo program folder; scripts/demo-folder.sh
// puts them together with the archive tool.
#include <iostream>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "platform/CommandLine.h"

namespace {

// Prints every accepted command form and returns 1, the status for wrong arguments; Done uses 0
// and 2, so the three outcomes stay apart.
int Usage() {
  std::cerr << "usage: didevu-demo databases [--multi] <folder>\n"
               "       didevu-demo templates <program folder>\n"
               "       didevu-demo ini <ini file> <program folder>\n"
               "       didevu-demo texts <folder>\n"
               "       didevu-demo readme <program folder>\n";
  return 1;
}

// Turns a writer's result into the exit status: 0 on success, otherwise 2 after naming the folder
// or file that was given.
int Done(bool ok, const std::string& what) {
  if (ok) return 0;
  std::cerr << "didevu-demo: could not write " << what << "\n";
  return 2;
}

}  // namespace

int main(int rawArgc, char** rawArgv) {
  didevu::UseUtf8Output();
  const std::vector<std::string> argv = didevu::Utf8Arguments(rawArgc, rawArgv);
  const std::size_t argc = argv.size();
  // Every command needs a command word and at least one path.
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "databases") {
    // "--multi" counts only as the second word of exactly four words, so "databases a b" gives
    // multi false and fails the count check below.
    bool multi = argc == 4 && argv[2] == "--multi";
    if (argc != (multi ? 4 : 3)) return Usage();
    std::string folder = argv[multi ? 3 : 2];
    return Done(didevu::WriteDemoDatabases(folder, multi), folder);
  }
  // "ini" is the only command with two paths, so it is matched before the three-word rule, which
  // rejects four words for every other command.
  if (command == "ini" && argc == 4) return Done(didevu::WriteDemoIni(argv[2], argv[3]), argv[2]);
  if (argc != 3) return Usage();
  if (command == "templates") return Done(didevu::WriteDemoTemplates(argv[2]), argv[2]);
  if (command == "texts") return Done(didevu::WriteDemoTexts(argv[2]), argv[2]);
  if (command == "readme") return Done(didevu::WriteDemoReadme(argv[2]), argv[2]);
  return Usage();
}
