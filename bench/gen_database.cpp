// Writes a large database file for the codec benchmark: the given number of
// records spread over six sections, records of 40 to 400 bytes made of
// fields like the game's (numbers, texts, small groups).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "core/Database.h"
#include "core/Element.h"

namespace {

std::string ElementOf(std::uint8_t tag, const std::string& content) {
  return std::string(1, static_cast<char>(tag)) + didevu::EncodeLength(content.size()) + content;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_database <file> <records>\n";
    return 2;
  }
  const long records = std::atol(argv[2]);
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

  std::string sections;
  const int sectionCount = 6;
  for (int s = 1; s <= sectionCount; ++s) {
    std::string content;
    for (long r = s - 1; r < records; r += sectionCount) {
      std::string fields = ElementOf(1, "record_" + std::to_string(r) + std::string(1, '\0'));
      const int target = 40 + static_cast<int>(next() % 360);
      std::uint8_t tag = 2;
      while (static_cast<int>(fields.size()) < target) {
        std::string value(4 + next() % 24, '\0');
        for (auto& c : value) c = static_cast<char>(next());
        fields += ElementOf(tag++, value);
      }
      content += ElementOf(1, fields);
    }
    sections += ElementOf(static_cast<std::uint8_t>(s), content);
  }
  std::string file = ElementOf(1, sections);
  file += didevu::kDatabaseTrailer;
  std::ofstream(argv[1], std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  std::printf("%s: %ld records, %zu bytes\n", argv[1], records, file.size());
  return 0;
}
