// The Wine registry file parser on arbitrary text. Besides running clean,
// a file that parsed cleanly must lose exactly one key when that key's
// byte range is cut out, which is what deleting a key does to the file.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/WineRegFile.h"

namespace {

std::vector<std::string> KeysOf(const didevu::winereg::File& file) {
  std::vector<std::string> keys;
  for (const auto& s : file.sections) keys.push_back(s.key);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace didevu::winereg;
  didevu::fuzz::FuzzInput in(data, size);
  const std::uint8_t pick = in.Byte();
  const File file = Parse(in.Rest());

  std::size_t last = 0;
  for (const Section& s : file.sections) {
    if (s.begin < last || s.begin > s.end || s.end > file.text.size()) std::abort();
    last = s.end;
  }
  // Names compare without regard to ASCII case, and a name is itself.
  for (const Section& s : file.sections)
    if (!SameName(s.key, s.key)) std::abort();

  if (!file.clean || file.sections.empty()) return 0;
  const std::size_t k = pick % file.sections.size();
  const Section& cut = file.sections[k];
  std::string kept = file.text.substr(0, cut.begin) + file.text.substr(cut.end);
  const File after = Parse(std::move(kept));
  std::vector<std::string> expected = KeysOf(file);
  expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k));
  if (!after.clean || KeysOf(after) != expected) std::abort();
  return 0;
}
