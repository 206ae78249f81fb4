/*
 * Converts between an archive path and its unpack folder by editing the text alone.
 */
#include "archives/ArchiveNames.h"

#include "support/FsHelpers.h"

namespace didevu {

std::string ArchiveFolder(std::string_view archivePath) {
  if (archivePath.empty()) return {};
  std::string folder(archivePath);
  if (std::size_t dot = folder.rfind('.'); dot != std::string::npos) {
    folder[dot] = '_';
  } else {
    folder += "_noext";
  }
  return WithBackslash(folder);
}

std::string FolderArchive(std::string_view folderPath) {
  std::string archive = WithoutBackslash(folderPath);
  if (archive.empty()) return archive;
  constexpr std::string_view kNoExt = "_noext";
  // Seven characters leave at least one before "_noext": "a_noext" gives "a", while "_noext" alone
  // falls through and becomes ".noext".
  if (archive.size() >= 7 && archive.ends_with(kNoExt)) {
    archive.resize(archive.size() - kNoExt.size());
    return archive;
  }
  if (std::size_t underscore = archive.rfind('_'); underscore != std::string::npos) {
    archive[underscore] = '.';
  } else {
    // A name without "_", such as "data", becomes "data.res".
    archive += ".res";
  }
  return archive;
}

}  // namespace didevu
