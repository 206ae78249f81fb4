// A small archive tool with the command lines the editor drives:
//   resbuild a <archive> *   pack the current folder (files and subfolders) into the archive
//   resbuild e <archive> *   extract the archive into the current folder
//   resbuild o <archive>     rewrite the archive compactly, in place
// The container format is described in README.md beside this file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "platform/CommandLine.h"
#include "tools/resbuild/ResArchive.h"

namespace fs = std::filesystem;

namespace {

using resbuild::Entries;
using resbuild::Entry;
using resbuild::IsSafeRelativePath;
using resbuild::kFileEntry;
using resbuild::kFolderEntry;
using resbuild::Printable;

struct Failure {
  std::string text;
};

fs::path PathOfUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Of(const fs::path& path) {
  std::u8string s = path.generic_u8string();
  return std::string(s.begin(), s.end());
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot open " + Utf8Of(path)};
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure{"cannot read " + Utf8Of(path)};
  return data;
}

// Writes a file without ever following a link at its place: a link there
// is refused rather than written through. With exclusive, the file must not
// exist yet.
void WriteWholeFile(const fs::path& path, std::string_view bytes, bool exclusive = false) {
#ifdef _WIN32
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec)) || (exclusive && fs::exists(fs::symlink_status(path, ec))))
    throw Failure{"refusing to write through " + Utf8Of(path)};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw Failure{"cannot write " + Utf8Of(path)};
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (exclusive ? O_EXCL : O_TRUNC), 0644);
  if (fd < 0) throw Failure{"cannot write " + Utf8Of(path) + ": " + std::strerror(errno)};
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) throw Failure{"cannot write " + Utf8Of(path)};
#endif
}

// The editor's own temporary files: never packed.
bool IsEditorTemporary(const fs::path& p) {
  return Utf8Of(p.filename()).rfind(".~didevu-", 0) == 0;
}

// Writes beside the target and renames over it, so a failure never leaves
// a half archive behind.
void WriteArchive(const fs::path& archive, const Entries& entries) {
  fs::path temp = archive;
  temp += ".part";
  // A part file left by a killed run is removed (a link as a link), and the
  // new one is created afresh, so nothing is ever written through a link.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(temp, ec)) && !fs::is_directory(fs::symlink_status(temp, ec)))
    fs::remove(temp, ec);
  try {
    WriteWholeFile(temp, resbuild::Serialize(entries), true);
    fs::rename(temp, archive);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

Entries LoadArchive(const fs::path& archive) {
  Entries entries;
  std::string error;
  if (!resbuild::ParseArchive(ReadWholeFile(archive), entries, error)) throw Failure{error};
  return entries;
}

void Pack(const fs::path& archive) {
  Entries entries;
  if (fs::exists(archive)) entries = LoadArchive(archive);  // "a" adds to an existing archive
  const fs::path root = fs::current_path();
  std::error_code ec;
  const fs::path archiveAbs = fs::weakly_canonical(fs::absolute(archive), ec);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    std::string rel = Utf8Of(p.lexically_relative(root));
    // Links are not followed: what they point to lies outside the folder.
    if (it->is_symlink() || IsEditorTemporary(p)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) {
      if (!IsSafeRelativePath(rel)) throw Failure{"cannot store the name " + rel};
      entries[rel] = Entry{kFolderEntry, {}};
      continue;
    }
    if (!it->is_regular_file()) continue;
    // The archive (or its temporary twin) may lie inside the packed folder.
    fs::path abs = fs::weakly_canonical(p, ec);
    if (abs == archiveAbs || Utf8Of(abs) == Utf8Of(archiveAbs) + ".part") continue;
    if (!IsSafeRelativePath(rel) || rel.size() > 0xFFFF) throw Failure{"cannot store the name " + rel};
    entries[rel] = Entry{kFileEntry, ReadWholeFile(p)};
  }
  if (entries.size() > 0xFFFFFFFFu) throw Failure{"too many entries"};
  WriteArchive(archive, entries);
  std::cout << "packed " << entries.size() << " entries into " << Utf8Of(archive) << "\n";
}

// Every entry is checked against the others and against what the
// destination already holds before the first one is written: a name too
// long to create, a file that is also another entry's folder, or a link or
// a file of the other kind in the way.
void CheckBeforeExtracting(const Entries& entries) {
  constexpr std::size_t kMaxComponent = 255, kMaxPath = 4000;
  std::error_code ec;
  for (const auto& [path, entry] : entries) {
    if (path.size() > kMaxPath) throw Failure{"name too long: " + Printable(path)};
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      if (end - start > kMaxComponent) throw Failure{"name too long: " + Printable(path)};
      const std::string prefix = path.substr(0, end);
      const bool last = end == path.size();
      if (!last) {
        auto other = entries.find(prefix);
        if (other != entries.end() && other->second.kind == kFileEntry)
          throw Failure{"entry " + Printable(prefix) + " is a file and a folder"};
      }
      const fs::file_status st = fs::symlink_status(PathOfUtf8(prefix), ec);
      if (fs::exists(st)) {
        if (fs::is_symlink(st)) throw Failure{"a link is in the way: " + Printable(prefix)};
        const bool wantFolder = !last || entry.kind == kFolderEntry;
        if (wantFolder != fs::is_directory(st))
          throw Failure{"something of another kind is in the way: " + Printable(prefix)};
      }
      start = end + 1;
    }
  }
}

void Extract(const fs::path& archive) {
  const Entries entries = LoadArchive(archive);
  CheckBeforeExtracting(entries);
  for (const auto& [path, entry] : entries) {
    fs::path target = PathOfUtf8(path);
    if (entry.kind == kFolderEntry) {
      fs::create_directories(target);
      continue;
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    WriteWholeFile(target, entry.data);
  }
  std::cout << "extracted " << entries.size() << " entries from " << Utf8Of(archive) << "\n";
}

void Optimize(const fs::path& archive) {
  const Entries entries = LoadArchive(archive);
  WriteArchive(archive, entries);
  std::cout << "optimised " << Utf8Of(archive) << "\n";
}

int Usage() {
  std::cerr << "usage: resbuild a|e <archive> *\n       resbuild o <archive>\n";
  return 1;
}

}  // namespace

int main(int rawArgc, char** rawArgv) {
  didevu::UseUtf8Output();
  const std::vector<std::string> argv = didevu::Utf8Arguments(rawArgc, rawArgv);
  const std::size_t argc = argv.size();
  if (argc < 3 || argc > 4) return Usage();
  const std::string command = argv[1];
  const fs::path archive = PathOfUtf8(argv[2]);
  if (argc == 4 && argv[3] != "*" && argv[3] != "*.*") {
    std::cerr << "resbuild: only the mask * is supported\n";
    return 1;
  }
  try {
    if (command == "a" && argc == 4) {
      Pack(archive);
    } else if (command == "e" && argc == 4) {
      Extract(archive);
    } else if (command == "o") {
      Optimize(archive);
    } else {
      return Usage();
    }
  } catch (const Failure& f) {
    std::cerr << "resbuild: " << Utf8Of(archive) << ": " << f.text << "\n";
    return 2;
  } catch (const fs::filesystem_error& e) {
    std::cerr << "resbuild: " << e.what() << "\n";
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "resbuild: out of memory\n";
    return 2;
  }
  return 0;
}
