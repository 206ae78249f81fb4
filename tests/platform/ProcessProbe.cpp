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

int main(int argc, char** argv) {
  if (argc < 4) return 100;
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
  std::string out = std::filesystem::current_path().string();
  out.push_back('\0');
  for (int i = 1; i < argc; ++i) {
    out += argv[i];
    out.push_back('\0');
  }
  std::string temp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary);
    f << out;
  }
  std::filesystem::rename(temp, argv[1]);
  return std::atoi(argv[3]);
}
