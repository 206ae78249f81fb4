// The container format of the stand-in archive tool (README.md beside this
// file) as bytes in memory: reading and writing an archive without the
// file system, so that the reader can also be fuzzed on its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace resbuild {

constexpr std::string_view kMagic = "DVRESARC";
constexpr std::uint32_t kVersion = 1;
constexpr std::uint8_t kFileEntry = 0;
constexpr std::uint8_t kFolderEntry = 1;

struct Entry {
  std::uint8_t kind = kFileEntry;
  std::string data;  // empty for a folder
};
// Keyed by relative path with "/" between components; the map keeps the
// archive's entries in one stable order and drops duplicates.
using Entries = std::map<std::string, Entry>;

std::uint32_t Crc32(std::string_view bytes);
// A name from a damaged archive may hold any bytes; show them harmlessly.
std::string Printable(std::string_view text);
// A stored path must stay inside the folder it is extracted into.
bool IsSafeRelativePath(std::string_view path);

// Checks the whole archive (magic, version, bounds of every field,
// checksums, paths) and gives its entries; false and the reason otherwise.
bool ParseArchive(std::string_view bytes, Entries& entries, std::string& error);
std::string Serialize(const Entries& entries);

}  // namespace resbuild
