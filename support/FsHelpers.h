// Path and folder operations. Paths are UTF-8 and use the platform's
// folder delimiter kDelim ("\" on Windows, "/" elsewhere); the names that
// speak of a backslash (FileDirOf, WithBackslash, ...) mean that delimiter.
// A folder path handed around ends with the delimiter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace didevu {

#ifdef _WIN32
inline constexpr char kDelim = '\\';
#else
inline constexpr char kDelim = '/';
#endif

// The std::filesystem form of a UTF-8 path, and back; on Windows a plain
// std::string would be taken in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view path);
std::string Utf8FromPath(const std::filesystem::path& path);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
bool IsFileOrFolder(const std::string& path);
bool FileInDir(const std::string& name, const std::string& folder);

// Up to the last ":", "\" or "/" on Windows; elsewhere, where both are
// ordinary name characters, up to the last "/".
std::string FolderPartOf(std::string_view path);
std::string NamePartOf(std::string_view path);
std::string FileDirOf(std::string_view path);     // up to the last delimiter
std::string FileBaseOf(std::string_view path);
std::string ParentFolderOf(std::string_view folder);
// "nil" when the path's root (the drive root on Windows; "/" for an
// absolute path elsewhere, the first folder name for a relative one) does
// not exist.
std::string NearestExistingFolder(std::string_view path);
bool EndsWithBackslash(std::string_view text);
std::string WithBackslash(std::string_view text);
std::string WithoutBackslash(std::string_view text);
std::int64_t FileSizeOf(const std::string& path);
// The size of the file at path with one look at the file system; -1 when
// nothing or a folder is there.
std::int64_t SizeIfFile(const std::string& path);

bool MakeFolders(const std::string& folder);

// Why folder must never be cleared or replaced, as a Russian sentence; empty
// when it may be. Refused: an empty path, a root, a folder that is or holds
// the home folder or the program's own folder, and a folder that is or holds
// one of keep (the operation's input). Links are resolved first, so a
// folder reached through a link is judged by where it really is.
std::string WhyNotClear(const std::string& folder, const std::vector<std::string>& keep = {});
// Deletes everything in folder, read-only and hidden entries included, and
// with removeSelf the folder itself. A link inside is deleted as a link;
// what it points to is never touched. Failures leave what they leave. A
// folder that WhyNotClear refuses is left untouched: false.
bool ClearDir(const std::string& folder, bool removeSelf, const std::vector<std::string>& keep = {});
// Whether path, once every link on the way is followed, lies in folder.
bool ResolvesInside(const std::string& path, const std::string& folder);
// Removes folder with everything in it, as the deleting notice does; a
// relative path is taken from baseFolder. The reason when the folder may
// not be removed or is still there afterwards, else empty.
std::string RemoveFolderTree(const std::string& folder, const std::string& baseFolder = {},
                             const std::vector<std::string>& keep = {});
// Puts the complete folder replacement in the place of folder by rename and
// then removes the old folder, if there was one. On Linux both trade places
// in one step, so there is no moment without the folder; elsewhere the old
// one is renamed aside first. False (both left as they were) when the
// rename failed. removeOld, when given, removes the old folder (under a
// temporary name by then) instead of a silent delete, e.g. with a notice.
bool SwapInFolder(const std::string& replacement, const std::string& folder,
                  const std::function<void(const std::string&)>& removeOld = {});
// The folder of the running program's executable, ending with the
// delimiter; empty when the system does not say.
std::string RunningProgramFolder();

// The program's own temporary files and folders all have one name pattern,
// ".~didevu-<process id>-<n>." followed by an extension: a save writes one
// beside its target and renames it over the target when it is complete.
// A fresh name in folder that nothing uses yet, extension without the dot.
std::string TemporaryNameIn(const std::string& folder, std::string_view extension = "tmp");
bool IsTemporaryName(std::string_view fileName);
// Removes what a run that has ended (killed, crashed) left under that
// pattern in folder, with recurse also in its subfolders (links are not
// followed). Temporaries of a process that still runs are left alone.
void RemoveStaleTemporaries(const std::string& folder, bool recurse = false);
// TargetIsFile: a file (not a folder) is called newName, nothing done.
// Failed: the rename itself failed (also onto an existing folder); the
// caller tells the user.
enum class RenameResult { Renamed, TargetIsFile, Failed };
RenameResult RenameFolder(const std::string& oldName, const std::string& newName);

struct RListOfDirElem {
  std::string name;
  std::int32_t kind = 0;  // 1 folder, 2 file
  static constexpr std::int32_t kFolder = 1;
  static constexpr std::int32_t kFile = 2;
};
using AListOfDirElems = std::vector<RListOfDirElem>;
// Folders first, then files, each group in ascending order of the user's
// locale ignoring case; "." and ".." lead the folders.
AListOfDirElems ListFolder(const std::string& folder);

}  // namespace didevu
