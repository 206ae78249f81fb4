/*
 * Writes a file whole or not at all. Open makes an exclusive temporary file beside the final
 * target of any link chain. Write gathers bytes in a 1 MiB (1 << 20 bytes) buffer, and Commit
 * flushes it, closes the file and renames it over the target. These steps share the target and
 * temporary paths, the descriptor, the buffer and ok_, which turns false at the first failed write
 * or close and then stops the rename. Abandon runs first in Open, on each failure and in the
 * destructor; it closes the descriptor and deletes the temporary.
 */
#include "support/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "support/FsHelpers.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace didevu {

namespace fs = std::filesystem;

namespace {

// Large enough that a database of record files goes out in few calls.
constexpr std::size_t kBufferSize = 1u << 20;

// O_EXCL makes the open fail when the name already exists, so a name taken after TemporaryNameIn
// checked it gives -1 rather than a write into someone else's file.
int CreateExclusive(const fs::path& file) {
#ifdef _WIN32
  return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
#endif
}

// A write may take fewer bytes than asked, so the loop resumes at done. On Windows each call is
// capped at 1 << 30 bytes because _write takes an unsigned count, so 3 GiB goes out in at least
// three calls. A zero-byte write counts as failure, so the loop cannot spin forever.
bool WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
#ifdef _WIN32
    const int n = _write(fd, data + done, static_cast<unsigned>(std::min<std::size_t>(size - done, 1u << 30)));
#else
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
#endif
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int CloseFile(int fd) {
#ifdef _WIN32
  return _close(fd);
#else
  return ::close(fd);
#endif
}

}  // namespace

// A relative link is resolved against the link's own folder: /a/b pointing to ../c becomes
// /a/../c. The 40-hop cap ends a loop of links, and an unreadable link returns the path reached so
// far.
fs::path FinalLinkTarget(const fs::path& path) {
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return p;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

bool AtomicFileWriter::Open(const std::string& path) {
  // A reused writer first drops any unfinished temporary from its previous Open.
  Abandon();
  if (path.empty()) return false;
  fs::path target = PathFromUtf8(path);
  if (!target.has_filename()) return false;
  target = FinalLinkTarget(target);
  std::error_code ec;
  // A target that is still a link here is one the 40-hop walk could not finish or read.
  if (fs::is_directory(target, ec) || fs::is_symlink(fs::symlink_status(target, ec))) return false;
  // The temporary sits in the target's own folder so that the final rename stays on one file
  // system. A bare file name uses ".".
  const std::string folder = Utf8FromPath(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  fs::path temporary = PathFromUtf8(TemporaryNameIn(folder));
  const int fd = CreateExclusive(temporary);
  if (fd < 0) return false;
#ifndef _WIN32
  // A file that exists keeps its rights (a read-only one stays read-only),
  // as it would when written in place.
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
#endif
  target_ = std::move(target);
  temporary_ = std::move(temporary);
  fd_ = fd;
  ok_ = true;
  written_ = 0;
  buffer_.clear();
  return true;
}

// The buffer is dropped even when the write failed, so failed bytes are never retried; ok_ carries
// the failure to Commit.
bool AtomicFileWriter::Flush() {
  if (ok_ && !buffer_.empty()) ok_ = WriteAll(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok_;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || !ok_) return false;
  written_ += bytes.size();
  // With 900 KiB buffered, a 200 KiB piece first flushes the 900 KiB and is then buffered. A 2 MiB
  // piece is written straight through after the flush. written_ counts the bytes before any of
  // this succeeds.
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!Flush()) return false;
  if (bytes.size() >= kBufferSize) return ok_ = WriteAll(fd_, bytes.data(), bytes.size());
  buffer_.append(bytes);
  return true;
}

bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  Flush();
  // A full disk may show only when the file is closed.
  if (CloseFile(fd_) != 0) ok_ = false;
  // fd_ is reset before Abandon so that the descriptor is not closed a second time.
  fd_ = -1;
  if (!ok_) {
    Abandon();
    return false;
  }
  std::error_code ec;
#ifdef _WIN32
  // Replacing a read-only file is refused by Windows; the save takes its place.
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const bool wasReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (wasReadOnly) SetFileAttributesW(target_.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
#endif
  fs::rename(temporary_, target_, ec);
  if (ec) {
#ifdef _WIN32
    if (wasReadOnly) SetFileAttributesW(target_.c_str(), attributes);
#endif
    Abandon();
    return false;
  }
  // Once the temporary has become the target, forgetting its name keeps a later Abandon or the
  // destructor from deleting the saved file.
  temporary_.clear();
  return true;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) CloseFile(fd_);
  fd_ = -1;
  ok_ = false;
  buffer_.clear();
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
  }
}

}  // namespace didevu
