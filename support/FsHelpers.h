// Path and folder operations. Paths are UTF-8 and use the platform's
// folder delimiter kDelim ("\" on Windows, "/" elsewhere); the names that
// speak of a backslash (FileDirOf, WithBackslash, ...) mean that delimiter.
// A folder path handed around ends with the delimiter.
#pragma once

#include <cstdint>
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

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
bool IsFileOrFolder(const std::string& path);
bool FileInDir(const std::string& name, const std::string& folder);

std::string FolderPartOf(std::string_view path);  // up to the last ":", "\" or "/"
std::string NamePartOf(std::string_view path);
std::string FileDirOf(std::string_view path);     // up to the last delimiter
std::string FileBaseOf(std::string_view path);
std::string ParentFolderOf(std::string_view folder);
// "nil" when the path's root does not exist.
std::string NearestExistingFolder(std::string_view path);
bool EndsWithBackslash(std::string_view text);
std::string WithBackslash(std::string_view text);
std::string WithoutBackslash(std::string_view text);
std::int64_t FileSizeOf(const std::string& path);

bool MakeFolders(const std::string& folder);
void ClearDir(const std::string& folder, bool removeSelf);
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
