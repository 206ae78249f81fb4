/*
 * Holds whole files as byte strings. LoadFromFile reads a regular file into Data in one piece, and
 * SaveToFile writes Data through WriteFileAtomically. The text subclass walks Data with a 1-based
 * Position that stops at Size() + 1. Loaded, set by a successful load, a save or Clear, is what
 * allows a non-empty Data to be saved. Failures are reported through prompts_ as a note or an
 * error, and the bool result only says whether the step worked.
 */
#include "support/FileInString.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/AtomicFile.h"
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

const char kNothingToOpen[] =
    "Ошибка! Типа не могу открыть файл, т.к. открывать то нечего. Проверьте пути.";
const char kNeverLoaded[] =
    "МЛИН, кароче в обьект класа еще ни разу ниче не грузилось! А сохранять то чего блин??? "
    "Типа ошибка, ниче не сохранилось :(";

}  // namespace

// The chain stops at the first failure; the writer's destructor then abandons the temporary, so
// the target is never half written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer;
  return writer.Open(path) && writer.Write(bytes) && writer.Commit();
}

bool TFileInString::LoadFromFile(const std::string& path) {
  // Data is emptied first, so every failing path leaves it empty.
  Data.clear();
  bool ok = false;
#ifndef _WIN32
  // One open, one look at what it is, one read: unpacking and building go
  // through here for every record file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A path that exists but cannot be opened, for example for lack of read rights, goes on with ok
  // false and ends in the error message rather than this note.
  if (fd < 0 && !IsFile(path)) {
    prompts_.Note(kNothingToOpen);
    return false;
  }
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    prompts_.Note(kNothingToOpen);
    return false;
  }
  // Only a regular file is read: a pipe or a device could block or never end.
  if (fd >= 0 && S_ISREG(st.st_mode)) {
    // The size comes from fstat of the same descriptor that is read, so the type check and the
    // read concern one file.
    Data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    ok = true;
    while (got < Data.size()) {
      const ssize_t n = ::read(fd, Data.data() + got, Data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;  // a file that shrank meanwhile gives what was there
      got += static_cast<std::size_t>(n);
    }
    Data.resize(got);
  }
  if (fd >= 0) ::close(fd);
#else
  if (!IsFile(path)) {
    prompts_.Note(kNothingToOpen);
    return false;
  }
  std::error_code ec;
  ok = fs::is_regular_file(PathFromUtf8(path), ec);
  std::ifstream in;
  if (ok) in.open(PathFromUtf8(path), std::ios::binary);
  ok = ok && in.is_open();
  if (ok) {
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    ok = size >= 0 && in.good();
    if (ok && size > 0) {
      Data.resize(static_cast<std::size_t>(size));
      in.read(Data.data(), size);
      // A file that shrank meanwhile gives what was there; a read error
      // gives nothing.
      ok = !in.bad();
      // gcount gives the bytes actually read, which trims Data when the file shrank after its size
      // was taken.
      Data.resize(static_cast<std::size_t>(in.gcount()));
    }
  }
#endif
  if (!ok) {
    Data.clear();
    // Reached by anything not read in full: a special file, a failed open or a read error.
    prompts_.Error("Error, loading" + path, "Error");
    return false;
  }
  Loaded = true;
  return true;
}

bool TFileInString::SaveToFile(const std::string& path) {
  // An empty save needs no prior load, because it cannot overwrite a file with stale contents.
  if (Data.empty()) {
    // An empty file needs no folder of its own: none is made, and a missing
    // one fails without a word.
    return WriteFileAtomically(path, {});
  }
  if (!Loaded) {
    prompts_.Note(kNeverLoaded);
    return false;
  }
  std::string folder = FolderPartOf(path);
  // The result of MakeFolders is not checked; a folder that is still missing makes the atomic
  // write fail and report below.
  if (!folder.empty() && !IsFolder(folder)) MakeFolders(folder);
  if (!WriteFileAtomically(path, Data)) {
    prompts_.Error("Error, Saving" + path, "Error");
    return false;
  }
  Loaded = true;
  return true;
}

void TFileInString::Clear() {
  Data.clear();
  // Clear counts as loading, so an object that is built up from nothing can be saved.
  Loaded = true;
}

std::string TFileInString::CopyBytes(std::int64_t pos, std::int64_t count) const {
  // pos + count may reach Size() + 1, which includes the last byte: on "abcde", pos 3 and count 2
  // give "cd". A range past the end yields nothing rather than a shorter piece.
  if (pos < 1 || count <= 0 || pos + count > Size() + 1) return {};
  return Data.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

void TTextFileInString::AddLine(std::string_view text) {
  Data.append(text);
  Data.append("\r\n");
}

std::string TTextFileInString::LineAt(std::int64_t pos) const {
  if (pos < 1 || pos > Size()) return {};
  std::size_t start = static_cast<std::size_t>(pos - 1);
  // Only CR ends a line here, so a bare LF stays inside the text; UseCrLfLineBreaks first makes
  // such breaks readable. On "ab\r\ncd", pos 1 gives "ab" and pos 5 gives "cd".
  std::size_t cr = Data.find('\r', start);
  return Data.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
}

std::string TTextFileInString::ReadToLineEnd() {
  std::string text = LineAt(Position);
  Position += static_cast<std::int64_t>(text.size());
  return text;
}

std::string TTextFileInString::ReadLine() {
  std::string text = ReadToLineEnd();
  // On "ab\r\ncd" from Position 1, the line "ab" moves Position to 3, and the CR LF skip moves it
  // to 5. A lone trailing CR moves Position straight to the end.
  if (!AtEnd()) {
    if (Size() - Position + 1 >= 2)
      Position += 2;
    else
      Position = Size() + 1;
  }
  return text;
}

bool TTextFileInString::AtEnd() {
  if (Position < Size() + 1) return false;
  // A Position moved past the end is pulled back to Size() + 1.
  Position = Size() + 1;
  return true;
}

void TTextFileInString::InsertAt(std::string_view text, std::int64_t pos) {
  if (pos < 1 || pos > Size() + 1) return;
  Data.insert(static_cast<std::size_t>(pos - 1), text);
}

void TTextFileInString::ReplaceLineAt(std::string_view text, std::int64_t pos) {
  if (pos < 1 || pos > Size() + 1) return;
  // The line's text up to its CR is replaced and the break is kept; pos Size() + 1 appends text.
  Data.replace(static_cast<std::size_t>(pos - 1), LineAt(pos).size(), text);
}

void TTextFileInString::UseCrLfLineBreaks() {
  if (Data.find('\n') == std::string::npos && Data.find('\r') == std::string::npos) return;
  std::string text;
  // Room for about one added byte per 16 covers texts whose breaks mostly grow from one byte to
  // two.
  text.reserve(Data.size() + Data.size() / 16);
  for (std::size_t i = 0; i < Data.size(); ++i) {
    const char c = Data[i];
    if (c != '\r' && c != '\n') {
      text.push_back(c);
      continue;
    }
    // A CR LF pair is one break, so "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n" and existing pairs are
    // never doubled.
    if (c == '\r' && i + 1 < Data.size() && Data[i + 1] == '\n') ++i;
    text.append("\r\n");
  }
  Data = std::move(text);
}

}  // namespace didevu
