/*
 * Reads and writes the archive's byte layout: a magic string, then a little-endian 32-bit version
 * and entry count. Each entry follows as a kind byte, a 16-bit path length and the path, a 64-bit
 * data size, a CRC-32 of the data, and the data. ParseEntries walks the bytes through a
 * bounds-checked Reader and throws Damage at the first fault, which ParseArchive turns into false
 * and a message. Serialize writes the same fields in the same order from the map's sorted entries.
 */
#include "tools/resbuild/ResArchive.h"

#include <array>

namespace resbuild {

namespace {

// Thrown inside this file only: the first fault found ends the reading.
struct Damage {
  std::string text;
};

template <typename T>
void PutLe(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Comparing count with the bytes left, rather than pos_ + count with the size, cannot wrap. So a
  // huge 64-bit count is reported as truncation before it is narrowed to size_t.
  std::string_view Take(std::uint64_t count, const char* what) {
    if (count > bytes_.size() - pos_)
      throw Damage{"archive is truncated (" + std::string(what) + " at byte " + std::to_string(pos_) + ")"};
    std::string_view part = bytes_.substr(pos_, static_cast<std::size_t>(count));
    pos_ += static_cast<std::size_t>(count);
    return part;
  }
  template <typename T>
  T Le(const char* what) {
    // Reads the least significant byte first, so bytes 01 02 give 0x0201 for a uint16_t.
    std::string_view raw = Take(sizeof(T), what);
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      value |= static_cast<T>(static_cast<unsigned char>(raw[i])) << (8 * i);
    return value;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Pos() const { return pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

Entries ParseEntries(std::string_view bytes) {
  Reader r(bytes);
  if (r.Take(kMagic.size(), "magic") != kMagic) throw Damage{"not an archive of this tool (bad magic)"};
  if (std::uint32_t v = r.Le<std::uint32_t>("version"); v != kVersion)
    throw Damage{"unsupported archive version " + std::to_string(v)};
  std::uint32_t count = r.Le<std::uint32_t>("entry count");
  Entries entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t at = r.Pos();
    std::uint8_t kind = r.Le<std::uint8_t>("entry kind");
    if (kind != kFileEntry && kind != kFolderEntry)
      throw Damage{"bad entry kind at byte " + std::to_string(at)};
    std::string path(r.Take(r.Le<std::uint16_t>("path length"), "path"));
    if (!IsSafeRelativePath(path)) throw Damage{"unsafe path in archive: " + Printable(path)};
    std::uint64_t size = r.Le<std::uint64_t>("data size");
    std::uint32_t crc = r.Le<std::uint32_t>("checksum");
    std::string_view data = r.Take(size, "data");
    if (kind == kFolderEntry && size != 0) throw Damage{"folder entry with data: " + Printable(path)};
    if (Crc32(data) != crc) throw Damage{"checksum mismatch in " + Printable(path)};
    // A path stored twice keeps the later entry's kind and data.
    entries[path] = Entry{kind, std::string(data)};
  }
  // When the entry count is smaller than the number of entries present, bytes are left over, and
  // the archive is refused.
  if (!r.AtEnd()) throw Damage{"trailing bytes after the last entry"};
  return entries;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // Builds the table for the reflected CRC-32 with polynomial 0xEDB88320, once per process.
      // The register starts with all ones and is inverted again at the end.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string Printable(std::string_view text) {
  std::string out;
  // Shows at most 200 bytes. Control bytes and 0x7F become \xNN, so byte 10 gives \x0a, and bytes
  // from 0x80 up pass through unchanged.
  for (unsigned char c : text.substr(0, 200)) {
    if (c >= 0x20 && c != 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      const char* hex = "0123456789abcdef";
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  if (path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Splits at every "/" and also takes the part after the last one, so a doubled or trailing slash
  // yields an empty part, which is refused. For example, "a/b/" yields "a", "b" and "". The loop
  // stops once start passes the end.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ParseArchive(std::string_view bytes, Entries& entries, std::string& error) {
  try {
    entries = ParseEntries(bytes);
    return true;
  } catch (const Damage& d) {
    // On failure, entries is emptied rather than left half filled. On success, error is left as it
    // was.
    entries.clear();
    error = d.text;
    return false;
  }
}

std::string Serialize(const Entries& entries) {
  std::string out(kMagic);
  PutLe<std::uint32_t>(out, kVersion);
  PutLe<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
  for (const auto& [path, entry] : entries) {
    out.push_back(static_cast<char>(entry.kind));
    PutLe<std::uint16_t>(out, static_cast<std::uint16_t>(path.size()));
    out += path;
    PutLe<std::uint64_t>(out, entry.data.size());
    PutLe<std::uint32_t>(out, Crc32(entry.data));
    out += entry.data;
  }
  return out;
}

}  // namespace resbuild
