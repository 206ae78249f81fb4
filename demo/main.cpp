// didevu-demo: writes the pieces of a demo program folder; scripts/demo-folder.sh
// puts them together with the archive tool.
#include <cstring>
#include <iostream>
#include <string>

#include "demo/Demo.h"

namespace {

int Usage() {
  std::cerr << "usage: didevu-demo databases [--multi] <folder>\n"
               "       didevu-demo templates <program folder>\n"
               "       didevu-demo ini <ini file> <program folder>\n"
               "       didevu-demo texts <folder>\n"
               "       didevu-demo readme <program folder>\n";
  return 1;
}

int Done(bool ok, const std::string& what) {
  if (ok) return 0;
  std::cerr << "didevu-demo: could not write " << what << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "databases") {
    bool multi = argc == 4 && std::strcmp(argv[2], "--multi") == 0;
    if (argc != (multi ? 4 : 3)) return Usage();
    std::string folder = argv[multi ? 3 : 2];
    return Done(didevu::WriteDemoDatabases(folder, multi), folder);
  }
  if (command == "ini" && argc == 4) return Done(didevu::WriteDemoIni(argv[2], argv[3]), argv[2]);
  if (argc != 3) return Usage();
  if (command == "templates") return Done(didevu::WriteDemoTemplates(argv[2]), argv[2]);
  if (command == "texts") return Done(didevu::WriteDemoTexts(argv[2]), argv[2]);
  if (command == "readme") return Done(didevu::WriteDemoReadme(argv[2]), argv[2]);
  return Usage();
}
