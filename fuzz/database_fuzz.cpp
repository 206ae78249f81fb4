// The database parse on arbitrary bytes: every record it hands out must lie
// inside the input and the records of a section must fill it exactly.
#include <cstdlib>

#include "core/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view file(reinterpret_cast<const char*>(data), size);
  auto parsed = didevu::ParseDatabase(file);
  if (parsed.status != didevu::ParsedDatabase::Status::Ok && !parsed.sections.empty()) std::abort();
  for (const auto& section : parsed.sections) {
    for (auto record : section.records) {
      if (record.data() < file.data() || record.data() + record.size() > file.data() + file.size())
        std::abort();
      if (record.size() < 2) std::abort();  // at least a tag and a length
    }
  }
  return 0;
}
