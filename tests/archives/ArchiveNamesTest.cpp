/*
 * Tests the naming rule that links an archive path to the folder it unpacks into. ArchiveFolder
 * turns the last dot of the whole path into an underscore and adds a trailing delimiter, or
 * appends "_noext" when the path has no dot. FolderArchive undoes this: it strips "_noext", turns
 * the last underscore back into a dot, or appends ".res" when there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "archives/ArchiveNames.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// The cases are written with "\"; the rule works on the platform's delimiter.
std::string P(std::string text) {
  // Rewrites every backslash to kDelim so the one table of cases serves both delimiters.
  for (char& c : text)
    if (c == '\\') c = kDelim;
  return text;
}

TEST(ArchiveNames, ArchiveFolderTurnsTheLastDotIntoAnUnderscore) {
  // Only the last dot counts: "a.b.res" keeps its first dot and becomes "a.b_res\". An empty path
  // maps to an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\G\\res\\texts.res", "C:\\G\\res\\texts_res\\"},
      {"C:\\G\\res\\data", "C:\\G\\res\\data_noext\\"},
      {"C:\\G.1\\res\\data", "C:\\G_1\\res\\data\\"},  // the dot of a folder name when the file has none
      {"C:\\G\\res\\a.b.res", "C:\\G\\res\\a.b_res\\"},
      {"C:\\G\\res\\dir.x\\", "C:\\G\\res\\dir_x\\"},
      {"", ""},
  };
  for (const auto& [archive, folder] : cases) EXPECT_EQ(ArchiveFolder(P(archive)), P(folder)) << archive;
}

TEST(ArchiveNames, FolderArchiveReversesTheRule) {
  // "data\" has no underscore, so ".res" is added. In "my_dir\data\" the last underscore lies in a
  // parent folder, so "my.dir\data" comes back. A lone delimiter gives an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\G\\res\\texts_res\\", "C:\\G\\res\\texts.res"},
      {"C:\\G\\res\\data_noext\\", "C:\\G\\res\\data"},
      {"C:\\G\\res\\data\\", "C:\\G\\res\\data.res"},
      {"C:\\my_dir\\data\\", "C:\\my.dir\\data"},
      {"C:\\G\\res\\texts_res", "C:\\G\\res\\texts.res"},
      {"_noext", ".noext"},  // too short to lose the ending
      {"x_noext", "x"},
      {"\\", ""},
      {"", ""},
  };
  for (const auto& [folder, archive] : cases) EXPECT_EQ(FolderArchive(P(folder)), P(archive)) << folder;
}

TEST(ArchiveNames, AnArchiveWithAnExtensionComesBackFromItsFolder) {
  // This round trip holds for these three, including the name without a dot. It does not hold in
  // general: "C:\G.1\res\data" comes back as "C:\G.1\res\data.res"-style paths, not as itself.
  for (const char* archive : {"C:\\G\\res\\texts.res", "C:\\G\\res\\data", "C:\\G\\databaselmp.res"})
    EXPECT_EQ(FolderArchive(ArchiveFolder(P(archive))), P(archive)) << archive;
}

}  // namespace
}  // namespace didevu
