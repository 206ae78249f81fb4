// A tiny program the process tests start: after sleeping it writes its
// working folder and arguments, each ended by a zero byte, into the file
// named by its first argument (through a rename, so a reader never sees
// half of it), then exits with the code given.
//   didevu_process_probe <out-file> <sleep-ms> <exit-code> [args...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/CommandLine.h"

namespace {
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
}  // namespace

int main(int argc, char** rawArgv) {
  const std::vector<std::string> argv = didevu::Utf8Arguments(argc, rawArgv);
  if (argv.size() < 4) return 100;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2].c_str())));
  const std::u8string folder = std::filesystem::current_path().u8string();
  std::string out(folder.begin(), folder.end());
  out.push_back('\0');
  for (std::size_t i = 1; i < argv.size(); ++i) {
    out += argv[i];
    out.push_back('\0');
  }
  const std::filesystem::path temp = PathOf(argv[1] + ".tmp");
  {
    std::ofstream f(temp, std::ios::binary);
    f << out;
  }
  std::filesystem::rename(temp, PathOf(argv[1]));
  return std::atoi(argv[3].c_str());
}
