/*
 * Derives the target path with ArchiveFolder or FolderArchive, runs the archive tool, and judges
 * success only by whether that folder or archive exists afterwards; an empty derived path skips
 * the tool.
 */
#include "texts/InPlaceArchives.h"

#include "archives/ArchiveTool.h"
#include "support/FsHelpers.h"

namespace didevu {

std::string UnpackInPlace(ArchiveTool& tool, const std::string& archive) {
  std::string folder = ArchiveFolder(archive);
  if (folder.empty()) return {};
  tool.UnpackArchive(archive, folder);
  // A folder that existed before the run also counts as success.
  return IsFolder(folder) ? folder : std::string();
}

std::string PackInPlace(ArchiveTool& tool, const std::string& folder) {
  std::string archive = FolderArchive(folder);
  if (archive.empty()) return {};
  tool.PackArchive(archive, folder);
  return IsFile(archive) ? archive : std::string();
}

}  // namespace didevu
