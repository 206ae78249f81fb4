// The RTF reader on arbitrary bytes: it must never crash, hang or read past
// its input, and whatever it reads must survive the writer unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "texts/RtfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  didevu::rtf::Document doc = didevu::rtf::ParseRtf(input);
  std::string written = didevu::rtf::WriteRtf(doc);
  if (!(didevu::rtf::ParseRtf(written) == doc)) __builtin_trap();
  return 0;
}
