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
// Deletes everything in folder, read-only and hidden entries included, and
// with removeSelf the folder itself. A link inside is deleted as a link;
// what it points to is never touched. Failures leave what they leave.
void ClearDir(const std::string& folder, bool removeSelf);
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
