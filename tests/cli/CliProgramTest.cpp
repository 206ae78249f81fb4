// didevu-cli started as a program, as a build script starts it: a folder
// name outside ASCII and with a blank must reach it whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/CommandLine.h"
#include "support/FsHelpers.h"
#include "support/TempFolder.h"

namespace didevu::testing {
namespace {

TEST(CliProgram, DemoIntoAFolderWithACyrillicNameAndABlank) {
  const char* bin = std::getenv("DIDEVU_BIN");
  ASSERT_NE(bin, nullptr) << "DIDEVU_BIN is not set";
  TempFolder tmp;
  const std::string folder = tmp("Демо папка");
  const std::string out = tmp("out.txt");
  const int status = RunCommandLine(Quoted(WithBackslash(bin) + "didevu-cli") + " demo " + Quoted(folder) +
                                    " >" + Quoted(out) + " 2>" + kNullDevice);
  EXPECT_EQ(status, 0);
  for (const char* file : {"items.idb", "rebuilt/items.idb", "sources/items/1/0000001.zap"})
    EXPECT_TRUE(IsFile(tmp("Демо папка/" + std::string(file)))) << file;
  std::string printed;
  ASSERT_TRUE(IsFile(out));
  std::ifstream in(PathFromUtf8(out), std::ios::binary);
  printed.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(printed.find("all databases came back byte for byte (" + WithBackslash(folder) + ")\n"), std::string::npos)
      << printed;
}

}  // namespace
}  // namespace didevu::testing
