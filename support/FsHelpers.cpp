#include "support/FsHelpers.h"

#include <algorithm>
#include <system_error>

#include "platform/Collation.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace didevu {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr std::string_view kPathSeparators = ":\\/";
#else
constexpr std::string_view kPathSeparators = "/";
#endif

// Clears what would stop a deletion: the read-only, hidden and system
// attributes on Windows; missing owner rights elsewhere (a folder needs
// them to be listed and emptied). Never applied to a link, whose rights
// would be those of what it points to.
void MakeDeletable(const fs::path& p, bool folder) {
#ifdef _WIN32
  SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_ARCHIVE);
#else
  std::error_code ec;
  fs::perms wanted = folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
  fs::file_status st = fs::symlink_status(p, ec);
  if (ec || fs::is_symlink(st)) return;
  if ((st.permissions() & wanted) != wanted) fs::permissions(p, wanted, fs::perm_options::add, ec);
#endif
}

void ClearFolder(const fs::path& folder, bool removeSelf) {
  std::error_code ec;
  std::vector<fs::path> files, subfolders;
  MakeDeletable(folder, true);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // The entry's own type: a link to a folder is removed as a link.
    fs::file_status st = it->symlink_status(typeEc);
    if (!typeEc && fs::is_directory(st))
      subfolders.push_back(it->path());
    else
      files.push_back(it->path());
  }
  for (const fs::path& file : files) {
#ifdef _WIN32
    MakeDeletable(file, false);
    fs::remove(file, ec);
#else
    // A file's own rights do not stop its removal here; they are cleared
    // only for the rare file whose removal failed (source trees hold
    // thousands of record files, so every look at the disk counts).
    if (!fs::remove(file, ec) && ec) {
      MakeDeletable(file, false);
      fs::remove(file, ec);
    }
#endif
  }
  for (const fs::path& sub : subfolders) {
    MakeDeletable(sub, true);
    ClearFolder(sub, true);
  }
  if (removeSelf) {
    fs::file_status st = fs::symlink_status(folder, ec);
    if (!ec && (fs::is_directory(st) || fs::is_symlink(st))) fs::remove(folder, ec);
  }
}

// A folder path without its trailing delimiter, except for a root ("/",
// "C:\"), which would otherwise turn into another folder.
fs::path FolderPath(const std::string& folder) {
  fs::path p = PathFromUtf8(folder);
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

}  // namespace

fs::path PathFromUtf8(std::string_view path) {
  // Windows refuses to convert bytes that are no UTF-8; such a path names
  // nothing, and every operation on the empty path fails quietly.
  try {
    return fs::path(std::u8string(path.begin(), path.end()));
  } catch (...) {
    return fs::path();
  }
}

std::string Utf8FromPath(const fs::path& path) {
  try {
    std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
  } catch (...) {  // a Windows name with a lone surrogate has no UTF-8 form
    return {};
  }
}

bool IsFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::file_status st = fs::status(PathFromUtf8(path), ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(PathFromUtf8(path), ec);
}

bool IsFileOrFolder(const std::string& path) { return IsFile(path) || IsFolder(path); }

bool FileInDir(const std::string& name, const std::string& folder) {
  return !name.empty() && IsFile(WithBackslash(folder) + name);
}

std::string FolderPartOf(std::string_view path) {
  std::size_t i = path.find_last_of(kPathSeparators);
  return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string NamePartOf(std::string_view path) {
  std::size_t i = path.find_last_of(kPathSeparators);
  return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::string FileDirOf(std::string_view path) {
  std::size_t i = path.rfind(kDelim);
  return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i + 1));
}

std::string FileBaseOf(std::string_view path) {
  std::size_t slash = path.rfind(kDelim);
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(name.substr(0, name.find('.')));
}

std::string ParentFolderOf(std::string_view folder) {
  std::string_view f = folder;
  if (!f.empty() && f.back() == kDelim) f.remove_suffix(1);
  std::size_t i = f.rfind(kDelim);
  return i == std::string_view::npos ? std::string() : std::string(f.substr(0, i + 1));
}

std::string NearestExistingFolder(std::string_view path) {
#ifdef _WIN32
  std::string root(path.substr(0, 3));
#else
  std::size_t firstDelim = path.find(kDelim);
  if (firstDelim == std::string_view::npos) return "nil";
  std::string root(path.substr(0, firstDelim + 1));
#endif
  if (!IsFolder(root)) return "nil";
  std::string folder = ParentFolderOf(path);
  // Walking up ends at the root at the latest; a path that is the root
  // itself has no parent left, and its nearest existing folder is the root.
  while (!folder.empty() && !IsFolder(folder)) folder = ParentFolderOf(folder);
  return WithBackslash(folder.empty() ? root : folder);
}

bool EndsWithBackslash(std::string_view text) { return !text.empty() && text.back() == kDelim; }

std::string WithBackslash(std::string_view text) {
  std::string s(text);
  if (!EndsWithBackslash(s)) s.push_back(kDelim);
  return s;
}

std::string WithoutBackslash(std::string_view text) {
  if (EndsWithBackslash(text)) text.remove_suffix(1);
  return std::string(text);
}

std::int64_t SizeIfFile(const std::string& path) {
  if (path.empty()) return -1;
#ifdef _WIN32
  std::error_code ec;
  fs::file_status st = fs::status(PathFromUtf8(path), ec);
  if (ec || !fs::exists(st) || fs::is_directory(st)) return -1;
  std::uintmax_t size = fs::file_size(PathFromUtf8(path), ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
#endif
}

std::int64_t FileSizeOf(const std::string& path) {
  if (!IsFile(path)) return 0;
  std::error_code ec;
  std::uintmax_t size = fs::file_size(PathFromUtf8(path), ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

bool MakeFolders(const std::string& folder) {
  if (folder.size() <= 2) return true;
  std::error_code ec;
  fs::create_directories(FolderPath(folder), ec);
  return IsFolder(folder);
}

void ClearDir(const std::string& folder, bool removeSelf) {
  if (!IsFolder(folder)) return;
  // The folder named by the caller is cleared even when it is reached
  // through a link; only the links found inside are never followed.
  ClearFolder(FolderPath(folder), removeSelf);
}

RenameResult RenameFolder(const std::string& oldName, const std::string& newName) {
  std::string from = WithoutBackslash(oldName), to = WithoutBackslash(newName);
  if (IsFile(to)) return RenameResult::TargetIsFile;
  fs::path fromPath = PathFromUtf8(from), toPath = PathFromUtf8(to);
  std::error_code ec;
  // Elsewhere than on Windows a rename replaces an empty folder; keep the
  // Windows rule that an existing folder is never replaced (a change of
  // letter case only is still a rename of the same folder).
  if (IsFolder(to) && !fs::equivalent(fromPath, toPath, ec)) return RenameResult::Failed;
  fs::rename(fromPath, toPath, ec);
  return ec ? RenameResult::Failed : RenameResult::Renamed;
}

AListOfDirElems ListFolder(const std::string& folder) {
  AListOfDirElems list;
  if (!IsFolder(folder)) return list;
  // The two dot entries lead, as Windows lists them; std::filesystem
  // leaves them out.
  list.push_back({".", RListOfDirElem::kFolder});
  list.push_back({"..", RListOfDirElem::kFolder});
  AListOfDirElems folders, files;
  std::error_code ec;
  for (fs::directory_iterator it(PathFromUtf8(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    bool isFolder = it->is_directory(typeEc);
    RListOfDirElem elem{Utf8FromPath(it->path().filename()),
                        isFolder ? RListOfDirElem::kFolder : RListOfDirElem::kFile};
    (isFolder ? folders : files).push_back(std::move(elem));
  }
  auto byName = [](const RListOfDirElem& a, const RListOfDirElem& b) {
    return CompareNoCase(a.name, b.name) < 0;
  };
  std::stable_sort(folders.begin(), folders.end(), byName);
  std::stable_sort(files.begin(), files.end(), byName);
  list.insert(list.end(), folders.begin(), folders.end());
  list.insert(list.end(), files.begin(), files.end());
  return list;
}

}  // namespace didevu
