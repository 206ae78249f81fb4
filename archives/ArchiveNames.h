// The naming rule that ties an archive to the folder it is unpacked into:
// texts.res belongs to texts_res/, an archive without an extension to
// <name>_noext/. Pure text functions; the file system is not asked.
// "Backslash" in these rules means the platform's folder delimiter.
#pragma once

#include <string>
#include <string_view>

namespace didevu {

// The last "." of the whole path becomes "_" (it may lie in a folder name
// when the file name has none); without any "." the path gets "_noext".
// The result ends with the delimiter. An empty path gives an empty result.
std::string ArchiveFolder(std::string_view archivePath);

// The reverse: one trailing delimiter is dropped; a text of at least seven
// characters ending in "_noext" loses it; otherwise the last "_" becomes
// ".", or ".res" is appended when there is none.
std::string FolderArchive(std::string_view folderPath);

}  // namespace didevu
