/*
 * Converts UTF-8 strings to and from filesystem paths byte for byte through u8string, and wraps
 * rename and remove with error codes so that failures return false instead of throwing.
 */
#include "editors/EditorFs.h"

#include <system_error>

namespace didevu {

std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

bool RenameFile(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(FsPath(from), FsPath(to), error);
  return !error;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  // A file that does not exist also gives false, since remove then reports nothing removed.
  return std::filesystem::remove(FsPath(path), error) && !error;
}

}  // namespace didevu
