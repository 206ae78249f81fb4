#include "support/FsHelpers.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/Collation.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// Where a path really is: absolute, links resolved, no trailing delimiter.
fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) r = fs::absolute(p, ec).lexically_normal();
  if (!r.has_filename() && r.has_relative_path()) r = r.parent_path();
  return r;
}

// Whether inner is outer or lies somewhere below it.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing delimiter
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

std::string HomeFolder() {
#ifdef _WIN32
  const char* home = std::getenv("USERPROFILE");
#else
  const char* home = std::getenv("HOME");
#endif
  return home ? std::string(home) : std::string();
}

bool ProcessIsRunning(unsigned long pid) {
#ifdef _WIN32
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return running;
#else
  if (pid == 0 || pid > static_cast<unsigned long>(INT32_MAX)) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

unsigned long OwnProcessId() {
#ifdef _WIN32
  return static_cast<unsigned long>(GetCurrentProcessId());
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

constexpr std::string_view kTemporaryPrefix = ".~didevu-";

// The process id in a name of the temporary pattern, or nothing.
std::optional<unsigned long> TemporaryOwner(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  auto digits = [&name]() -> std::optional<unsigned long> {
    std::size_t n = 0;
    unsigned long value = 0;
    while (n < name.size() && n < 10 && name[n] >= '0' && name[n] <= '9')
      value = value * 10 + static_cast<unsigned long>(name[n++] - '0');
    if (n == 0) return std::nullopt;
    name.remove_prefix(n);
    return value;
  };
  const auto pid = digits();
  if (!pid || name.empty() || name.front() != '-') return std::nullopt;
  name.remove_prefix(1);
  if (!digits() || name.size() < 2 || name.front() != '.') return std::nullopt;
  return pid;
}

void RemoveStale(const fs::path& folder, bool recurse, int depth) {
  std::error_code ec;
  std::vector<fs::path> stale, subfolders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8FromPath(it->path().filename());
    if (auto pid = TemporaryOwner(name); pid && *pid != OwnProcessId() && !ProcessIsRunning(*pid)) {
      stale.push_back(it->path());
      continue;
    }
    std::error_code typeEc;
    if (recurse && fs::is_directory(it->symlink_status(typeEc))) subfolders.push_back(it->path());
  }
  for (const fs::path& p : stale) {
    std::error_code typeEc;
    if (fs::is_directory(fs::symlink_status(p, typeEc))) ClearFolder(p, true);
    else fs::remove(p, ec);
  }
  if (depth < 64)
    for (const fs::path& sub : subfolders) RemoveStale(sub, recurse, depth + 1);
}

}  // namespace

std::string WhyNotClear(const std::string& folder, const std::vector<std::string>& keep) {
  if (folder.empty()) return "Не указана папка для удаления.";
  const fs::path target = Resolved(FolderPath(folder));
  const std::string shown = WithBackslash(folder);
  if (target.empty() || target == target.root_path() || !target.has_relative_path())
    return "Папка " + shown + " — корень диска, она не будет очищена.";
  if (const std::string home = HomeFolder(); !home.empty() && IsSameOrInside(Resolved(PathFromUtf8(home)), target))
    return "Папка " + shown + " содержит домашнюю папку " + home + ", она не будет очищена.";
  if (const std::string program = RunningProgramFolder();
      !program.empty() && IsSameOrInside(Resolved(PathFromUtf8(program)), target))
    return "Папка " + shown + " содержит папку программы " + program + ", она не будет очищена.";
  for (const std::string& input : keep) {
    if (!input.empty() && IsSameOrInside(Resolved(PathFromUtf8(input)), target))
      return "Папка " + shown + " содержит " + input + ", с которым идет работа; она не будет очищена.";
  }
  return {};
}

bool ResolvesInside(const std::string& path, const std::string& folder) {
  return IsSameOrInside(Resolved(PathFromUtf8(path)), Resolved(FolderPath(folder)));
}

bool ClearDir(const std::string& folder, bool removeSelf, const std::vector<std::string>& keep) {
  if (!IsFolder(folder)) return true;
  if (!WhyNotClear(folder, keep).empty()) return false;
  // The folder named by the caller is cleared even when it is reached
  // through a link; only the links found inside are never followed.
  ClearFolder(FolderPath(folder), removeSelf);
  return true;
}

std::string RemoveFolderTree(const std::string& folder, const std::string& baseFolder,
                             const std::vector<std::string>& keep) {
  std::string path = folder;
  if (!path.empty() && PathFromUtf8(path).is_relative() && !baseFolder.empty())
    path = WithBackslash(baseFolder) + path;
  if (std::string why = WhyNotClear(path, keep); !why.empty()) return why;
  if (PathFromUtf8(path).is_relative())
    return "Путь " + folder + " не полный, папка не удалена.";
  ClearDir(WithBackslash(path), true, keep);
  if (IsFileOrFolder(WithoutBackslash(path))) return "Не удалось удалить папку " + WithBackslash(path) + ".";
  return {};
}

bool SwapInFolder(const std::string& replacement, const std::string& folder,
                  const std::function<void(const std::string&)>& removeOld) {
  const fs::path from = FolderPath(replacement), to = FolderPath(folder);
  auto remove = [&](const fs::path& old) {
    if (removeOld) removeOld(WithBackslash(Utf8FromPath(old)));
    else ClearFolder(old, true);
  };
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(to, ec))) {
    fs::rename(from, to, ec);
    return !ec;
  }
  if (!fs::is_directory(fs::symlink_status(to, ec))) return false;
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    remove(from);  // now the old folder
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  const fs::path aside = PathFromUtf8(TemporaryNameIn(Utf8FromPath(to.parent_path())));
  fs::rename(to, aside, ec);
  if (ec) return false;
  fs::rename(from, to, ec);
  if (ec) {
    fs::rename(aside, to, ec);
    return false;
  }
  remove(aside);
  return true;
}

std::string RunningProgramFolder() {
  std::error_code ec;
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (n == 0 || n >= buffer.size()) return {};
  buffer.resize(n);
  const fs::path exe(buffer);
#else
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
#endif
  return WithBackslash(Utf8FromPath(exe.parent_path()));
}

std::string TemporaryNameIn(const std::string& folder, std::string_view extension) {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    std::string name = std::string(kTemporaryPrefix) + std::to_string(OwnProcessId()) + "-" +
                       std::to_string(counter++) + "." + std::string(extension);
    // An empty folder is the current one, not the root.
    std::string path = folder.empty() ? name : WithBackslash(folder) + name;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(PathFromUtf8(path), ec))) return path;
  }
}

bool IsTemporaryName(std::string_view fileName) { return TemporaryOwner(fileName).has_value(); }

void RemoveStaleTemporaries(const std::string& folder, bool recurse) {
  if (!IsFolder(folder)) return;
  RemoveStale(FolderPath(folder), recurse, 0);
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
