// A file written whole or not at all: the bytes go into a temporary file
// beside the target (the program's temporary name pattern), which is renamed
// over the target only when every byte has been written. Until then the old
// file stays as it was; an abandoned or failed write removes the temporary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace didevu {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter() { Abandon(); }
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Starts a write of path. Through a link (or a chain of links) the file
  // at the end of the chain is replaced and the links stay. Creates no
  // folders. False when no temporary file could be made.
  bool Open(const std::string& path);
  // Buffered; false once any write has failed.
  bool Write(std::string_view bytes);
  // Writes what is buffered, closes and renames over the target. False
  // (and the target untouched) when any step failed.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();
  std::uint64_t Written() const { return written_; }

 private:
  bool Flush();

  std::filesystem::path target_, temporary_;
  int fd_ = -1;
  bool ok_ = false;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

// The file a path names once every link on the way is followed (at most 40
// of them); the path itself when it is no link.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& path);

}  // namespace didevu
