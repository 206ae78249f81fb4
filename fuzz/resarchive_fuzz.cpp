// The stand-in archive tool's reader on arbitrary bytes. An archive it
// accepts holds only safe paths, and writing its entries out again gives
// an archive that reads back to the same entries and the same bytes.
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/resbuild/ResArchive.h"

namespace {

bool SameEntries(const resbuild::Entries& a, const resbuild::Entries& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.kind != j->second.kind || i->second.data != j->second.data)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  resbuild::Entries entries;
  std::string error;
  if (!resbuild::ParseArchive(bytes, entries, error)) {
    if (error.empty() || !entries.empty()) std::abort();
    return 0;
  }
  for (const auto& [path, entry] : entries) {
    if (!resbuild::IsSafeRelativePath(path)) std::abort();
    if (entry.kind == resbuild::kFolderEntry && !entry.data.empty()) std::abort();
  }
  const std::string written = resbuild::Serialize(entries);
  resbuild::Entries again;
  if (!resbuild::ParseArchive(written, again, error) || !SameEntries(entries, again)) std::abort();
  if (resbuild::Serialize(again) != written) std::abort();
  return 0;
}
