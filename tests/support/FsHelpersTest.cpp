/*
 * Tests the file-system helpers: splitting path text with the platform delimiter kDelim, checking
 * existence and size, and making, clearing, renaming and removing folders. Also covered are
 * removing leftover temporaries and listing a folder. Paths are written with '/' and put into
 * platform form by P, and each test works inside its own TempFolder. ClearDir and WhyNotClear must
 * refuse folders that hold a root, the home folder, the program folder or a file being worked on.
 * ListFolder gives "." and ".." and folders before files, each group in case-insensitive order.
 */
#include "support/FsHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/TempFolder.h"

namespace didevu {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::ReadFile;
using testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A path written with "/" in the platform's form.
std::string P(std::string text) {
  // Only '/' is replaced, so where kDelim is '/' the text comes back unchanged.
  for (char& c : text)
    if (c == '/') c = kDelim;
  return text;
}

// --- Path texts ------------------------------------------------------------

TEST(PathText, Splitting) {
  struct Case { const char* path; const char* dir; const char* base; const char* parent; };
  // FileBaseOf stops at the first dot of the name ("a.b.c" gives "a") and ignores dots in folder
  // names. A trailing delimiter gives an empty base and makes the parent one level up.
  const Case cases[] = {
      {"x/prints.db", "x/", "prints", "x/"},
      {"x/y/a.b.c", "x/y/", "a", "x/y/"},
      {"c/x.y/items.idb", "c/x.y/", "items", "c/x.y/"},
      {"noslash", "", "noslash", ""},
      {"a/b/", "a/b/", "", "a/"},
      {"a/b", "a/", "b", "a/"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileDirOf(P(c.path)), P(c.dir));
    EXPECT_EQ(FileBaseOf(P(c.path)), c.base);
    EXPECT_EQ(ParentFolderOf(P(c.path)), P(c.parent));
  }
  // A folder written with or without its delimiter has the same parent.
  EXPECT_EQ(ParentFolderOf(P("r/items/2/")), ParentFolderOf(P("r/items/2")));
}

TEST(PathText, FolderAndNameParts) {
  EXPECT_EQ(FolderPartOf(P("a/b/c.res")), P("a/b/"));
  EXPECT_EQ(NamePartOf(P("a/b/c.res")), "c.res");
  EXPECT_EQ(FolderPartOf("c.res"), "");
  EXPECT_EQ(NamePartOf("c.res"), "c.res");
  EXPECT_EQ(FolderPartOf("a/b"), "a/");  // "/" counts on every system
#ifdef _WIN32
  // On Windows a drive prefix ends the folder part.
  EXPECT_EQ(FolderPartOf("C:x.res"), "C:");
  EXPECT_EQ(NamePartOf("C:x.res"), "x.res");
#else
  // ":" and "\" are plain name characters here.
  EXPECT_EQ(FolderPartOf("/g/a:b\\c.res"), "/g/");
  EXPECT_EQ(NamePartOf("/g/a:b\\c.res"), "a:b\\c.res");
#endif
}

TEST(PathText, Delimiters) {
  const std::string d(1, kDelim);
  // These check and add kDelim, the character d is built from.
  EXPECT_TRUE(EndsWithBackslash("a" + d));
  EXPECT_FALSE(EndsWithBackslash("a"));
  EXPECT_FALSE(EndsWithBackslash(""));
  EXPECT_EQ(WithBackslash("a"), "a" + d);
  EXPECT_EQ(WithBackslash("a" + d), "a" + d);
  EXPECT_EQ(WithoutBackslash("a" + d), "a");
  // Only one trailing delimiter is dropped.
  EXPECT_EQ(WithoutBackslash("a" + d + d), "a" + d);
  EXPECT_EQ(WithoutBackslash("a"), "a");
  EXPECT_EQ(WithoutBackslash(""), "");
}

// --- Existence and sizes ---------------------------------------------------

TEST(Existence, FilesAndFolders) {
  TempFolder dir;
  WriteFile(dir("f.txt"), "12345");
  fs::create_directory(PathFromUtf8(dir("sub")));
  WriteFile(dir("Папка.txt"), "ж");

  EXPECT_TRUE(IsFile(dir("f.txt")));
  EXPECT_FALSE(IsFolder(dir("f.txt")));
  EXPECT_TRUE(IsFolder(dir("sub")));
  // A trailing delimiter still names the folder.
  EXPECT_TRUE(IsFolder(dir("sub/")));
  EXPECT_FALSE(IsFile(dir("sub")));
  EXPECT_TRUE(IsFileOrFolder(dir("sub")));
  EXPECT_TRUE(IsFileOrFolder(dir("f.txt")));
  EXPECT_FALSE(IsFileOrFolder(dir("none")));
  // An empty path is neither a file nor a folder.
  EXPECT_FALSE(IsFile(""));
  EXPECT_FALSE(IsFolder(""));

  // FileInDir is true only for files, Cyrillic names included, and not for folders.
  EXPECT_TRUE(FileInDir("f.txt", dir.Folder()));
  EXPECT_TRUE(FileInDir("Папка.txt", dir.Folder()));
  EXPECT_FALSE(FileInDir("sub", dir.Folder()));
  EXPECT_FALSE(FileInDir("none", dir.Folder()));

  EXPECT_EQ(FileSizeOf(dir("f.txt")), 5);
  // Sizes are in bytes: "ж" takes two in UTF-8.
  EXPECT_EQ(FileSizeOf(dir("Папка.txt")), 2);
  // A missing path and a folder both give 0.
  EXPECT_EQ(FileSizeOf(dir("none")), 0);
  EXPECT_EQ(FileSizeOf(dir("sub")), 0);
}

TEST(Existence, NearestExistingFolder) {
  TempFolder dir;
  fs::create_directories(PathFromUtf8(dir("a/b")));
  // The search walks up from the path's parent until a folder exists, and returns it with a
  // trailing delimiter.
  EXPECT_EQ(NearestExistingFolder(dir("a/b/gone/deeper/file.txt")), dir("a/b/"));
  EXPECT_EQ(NearestExistingFolder(dir("a/x.txt")), dir("a/"));
  // The path itself is not looked at, only its parents.
  EXPECT_EQ(NearestExistingFolder(dir("a/b/")), dir("a/"));
#ifdef _WIN32
  // When no parent exists, the text "nil" is returned.
  EXPECT_EQ(NearestExistingFolder("|:\\no\\such\\file"), "nil");
#else
  EXPECT_EQ(NearestExistingFolder("/"), "/");
  EXPECT_EQ(NearestExistingFolder("/no-such-didevu-folder/x/y.txt"), "/");
  EXPECT_EQ(NearestExistingFolder("no-such-didevu-folder/x/y.txt"), "nil");
  EXPECT_EQ(NearestExistingFolder("file-only"), "nil");
#endif
}

// --- Changes ---------------------------------------------------------------

TEST(Changes, MakeFolders) {
  TempFolder dir;
  // Every missing level is made, and making folders that already exist also succeeds.
  EXPECT_TRUE(MakeFolders(dir("x/y/z/")));
  EXPECT_TRUE(IsFolder(dir("x/y/z")));
  EXPECT_TRUE(MakeFolders(dir("x/y/z/")));  // already there
  EXPECT_TRUE(MakeFolders(dir("Кириллица/Папка")));
  EXPECT_TRUE(IsFolder(dir("Кириллица/Папка/")));
  WriteFile(dir("file"), "");
  // A file in the way makes it fail.
  EXPECT_FALSE(MakeFolders(dir("file/sub/")));
  EXPECT_TRUE(MakeFolders("ab"));  // two characters or less are taken as there
}

TEST(Changes, ClearDirEmptiesEverythingWithoutFollowingLinks) {
  TempFolder dir, outside;
  const auto ro = fs::perms::owner_read | fs::perms::owner_exec;
  fs::create_directories(PathFromUtf8(dir("root/.hidden")));
  fs::create_directories(PathFromUtf8(dir("root/empty")));
  fs::create_directories(PathFromUtf8(dir("root/deep/er")));
  WriteFile(dir("root/readonly.zap"), "r");
  WriteFile(dir("root/.hidden/readonly.zap"), "r");
  WriteFile(dir("root/deep/er/f"), "f");
  // Read-only files and folders, hidden ones included, must still be removed.
  fs::permissions(PathFromUtf8(dir("root/readonly.zap")), fs::perms::owner_read);
  fs::permissions(PathFromUtf8(dir("root/.hidden/readonly.zap")), fs::perms::owner_read);
  fs::permissions(PathFromUtf8(dir("root/.hidden")), ro);
  fs::permissions(PathFromUtf8(dir("root/deep/er")), ro);
  fs::permissions(PathFromUtf8(dir("root/deep")), ro);
  WriteFile(outside("keep.txt"), "keep");
  std::error_code ec;
  // Links to a folder and a file outside; clearing must delete the links, not what they point to.
  fs::create_directory_symlink(PathFromUtf8(outside.Folder()), PathFromUtf8(dir("root/dirlink")),
                               ec);
  if (!ec)
    fs::create_symlink(PathFromUtf8(outside("keep.txt")), PathFromUtf8(dir("root/filelink")), ec);
  bool haveLinks = !ec;  // Windows may refuse links to an ordinary user

  // false keeps root itself and empties it.
  ClearDir(dir("root/"), false);
  EXPECT_TRUE(IsFolder(dir("root")));
  EXPECT_TRUE(fs::is_empty(PathFromUtf8(dir("root"))));
  if (haveLinks) {
    EXPECT_EQ(testing::ReadFile(outside("keep.txt")), "keep");
  }

  fs::create_directories(PathFromUtf8(dir("root/again")));
  fs::permissions(PathFromUtf8(dir("root")), ro);
  // true removes root too, even when it is read-only.
  ClearDir(dir("root/"), true);
  EXPECT_FALSE(IsFileOrFolder(dir("root")));

  ClearDir(dir("never/"), true);  // nothing there: nothing done
  EXPECT_TRUE(IsFolder(dir.Folder()));
}

#ifndef _WIN32
// One guard for every caller of the folder-clearing helper: no root, no
// folder holding the home folder, the program folder or the operation's
// input is ever cleared.
TEST(Changes, ClearDirRefusesRootsHomeProgramFolderAndTheInput) {
  TempFolder dir;
  MakeFolders(dir("work/"));
  MakeFolders(dir("home/me/"));
  WriteFile(dir("work/input.idb"), "input");
  WriteFile(dir("home/me/notes"), "mine");
  // The old HOME is saved so it can be restored at the end.
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // HOME points inside the temporary folder, so the home rule is checked without touching the real
  // home folder.
  setenv("HOME", dir("home/me").c_str(), 1);
  // reason is the exact message WhyNotClear must return for the folder.
  struct Case {
    const char* what;
    std::string folder;
    std::vector<std::string> keep;
    std::string reason;
  } cases[] = {
      {"a root", "/", {}, "Папка / — корень диска, она не будет очищена."},
      {"the home folder", dir("home/me/"), {},
       "Папка " + dir("home/me/") + " содержит домашнюю папку " + dir("home/me") + ", она не будет очищена."},
      {"above the home folder", dir("home"), {},
       "Папка " + dir("home/") + " содержит домашнюю папку " + dir("home/me") + ", она не будет очищена."},
      {"the program folder", RunningProgramFolder(), {},
       "Папка " + RunningProgramFolder() + " содержит папку программы " + RunningProgramFolder() +
           ", она не будет очищена."},
      {"the input", dir("work/"), {dir("work/input.idb")},
       "Папка " + dir("work/") + " содержит " + dir("work/input.idb") + ", с которым идет работа; она не будет очищена."},
      {"the input through a link", dir("worklink/"), {dir("work/input.idb")},
       "Папка " + dir("worklink/") + " содержит " + dir("work/input.idb") +
           ", с которым идет работа; она не будет очищена."},
  };
  // worklink resolves to work, so the input file must be recognised through the link.
  fs::create_directory_symlink(PathFromUtf8(dir("work")), PathFromUtf8(dir("worklink")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WhyNotClear(c.folder, c.keep), c.reason);
    // The root is only asked about and never handed to ClearDir.
    if (std::string_view(c.what) != "a root") {
      EXPECT_FALSE(ClearDir(c.folder, false, c.keep));
    }
  }
  EXPECT_EQ(ReadFile(dir("work/input.idb")), "input");
  EXPECT_EQ(ReadFile(dir("home/me/notes")), "mine");
  // A kept file outside the folder does not block it; an empty reason means clearing is allowed.
  EXPECT_EQ(WhyNotClear(dir("work/"), {dir("elsewhere.idb")}), "");
  EXPECT_TRUE(ClearDir(dir("work/"), true));
  EXPECT_FALSE(fs::exists(PathFromUtf8(dir("work"))));
  setenv("HOME", savedHome.c_str(), 1);
}

// The deleting notice takes a relative path from the program folder and
// never reports a folder as gone that is still there.
TEST(Changes, RemoveFolderTreeTakesRelativePathsFromTheBase) {
  TempFolder dir;
  MakeFolders(dir("program/unpacked/"));
  WriteFile(dir("program/unpacked/a.txt"), "a");
  // An empty result means the folder was removed; the relative name is joined to the base.
  EXPECT_EQ(RemoveFolderTree("unpacked", dir("program/")), "");
  EXPECT_FALSE(fs::exists(PathFromUtf8(dir("program/unpacked"))));
  // With no base, a relative name is refused with a message.
  EXPECT_EQ(RemoveFolderTree("unpacked", ""), "Путь unpacked не полный, папка не удалена.");
}

// What a killed run left under the temporary name pattern is removed the
// next time the folder is written; a live process's temporaries and other
// names stay.
TEST(Changes, RemoveStaleTemporariesKeepsLiveOnesAndOtherNames) {
  TempFolder dir;
  // The name carries this process's id, so it counts as live and must stay.
  const std::string own = ".~didevu-" + std::to_string(getpid()) + "-5.tmp";
  // Names with id 2147483646 are expected to be removed as stale.
  MakeFolders(dir(".~didevu-2147483646-3.tmp/1/"));
  MakeFolders(dir("sub/"));
  WriteFile(dir(".~didevu-2147483646-1.tmp"), "stale");
  WriteFile(dir(".~didevu-2147483646-2.res.part"), "stale");
  WriteFile(dir(".~didevu-2147483646-3.tmp/1/0000001.zap"), "stale half tree");
  WriteFile(dir("sub/.~didevu-2147483646-4.tmp"), "stale, deeper");
  WriteFile(dir(own), "in use");
  WriteFile(dir(".~didevu-x-1.tmp"), "not the pattern");
  WriteFile(dir("tr1.res"), "not ours");
  // Without the second argument, subfolders are not searched, so the deeper stale file stays.
  RemoveStaleTemporaries(dir(""));
  EXPECT_TRUE(fs::exists(PathFromUtf8(dir("sub/.~didevu-2147483646-4.tmp"))));
  // With true, subfolders are searched too.
  RemoveStaleTemporaries(dir(""), true);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(PathFromUtf8(dir(""))))
    left.push_back(Utf8FromPath(e.path().lexically_relative(PathFromUtf8(dir("")))));
  std::sort(left.begin(), left.end());
  // The stale files, the .part file and the half-written tree are gone. This process's file, the
  // name with a non-numeric id, other names and the emptied sub remain.
  EXPECT_THAT(left, ::testing::UnorderedElementsAre(".~didevu-x-1.tmp", own, "sub", "tr1.res"));
  EXPECT_TRUE(IsTemporaryName(own));
  EXPECT_FALSE(IsTemporaryName("tr1.res"));
}
#endif

TEST(Changes, RenameFolder) {
  TempFolder dir;
  fs::create_directories(PathFromUtf8(dir("old/inside")));
  fs::create_directories(PathFromUtf8(dir("taken/x")));
  WriteFile(dir("file"), "f");

  // A file at the target gives TargetIsFile with or without trailing delimiters, and nothing
  // moves.
  EXPECT_EQ(RenameFolder(dir("old/"), dir("file/")), RenameResult::TargetIsFile);
  EXPECT_EQ(RenameFolder(dir("old"), dir("file")), RenameResult::TargetIsFile);
  EXPECT_TRUE(IsFolder(dir("old/inside")));
  EXPECT_EQ(testing::ReadFile(dir("file")), "f");

  // An existing non-empty target folder, or a missing source, gives Failed and leaves both as they
  // were.
  EXPECT_EQ(RenameFolder(dir("old"), dir("taken")), RenameResult::Failed);
  EXPECT_TRUE(IsFolder(dir("old/inside")));
  EXPECT_TRUE(IsFolder(dir("taken/x")));
  EXPECT_EQ(RenameFolder(dir("missing/"), dir("other/")), RenameResult::Failed);

  EXPECT_EQ(RenameFolder(dir("old/"), dir("Новая/")), RenameResult::Renamed);
  EXPECT_TRUE(IsFolder(dir("Новая/inside")));
  EXPECT_FALSE(IsFileOrFolder(dir("old")));
}

// --- Listing ---------------------------------------------------------------

std::vector<std::string> Listing(const AListOfDirElems& list) {
  std::vector<std::string> out;
  // "D " marks a folder and "F " a file, so a listing reads as one string per entry.
  for (const auto& e : list) out.push_back((e.kind == RListOfDirElem::kFolder ? "D " : "F ") + e.name);
  return out;
}

TEST(Listing, FoldersFirstEachInCaseInsensitiveOrder) {
  TempFolder dir;
  for (const char* f : {"z", "Y"}) fs::create_directory(PathFromUtf8(dir(f)));
  for (const char* f : {"b.txt", "A.txt"}) WriteFile(dir(f), "");
  // "." and ".." come first, then folders, then files; case is ignored, so "Y" comes before "z"
  // and "A.txt" before "b.txt".
  EXPECT_THAT(Listing(ListFolder(dir.Folder())),
              ElementsAre("D .", "D ..", "D Y", "D z", "F A.txt", "F b.txt"));
}

TEST(Listing, CyrillicAndLatinNames) {
  TempFolder dir;
  for (const char* f : {"яма", "Арбуз", "берег", "Zeta", "alpha"})
    fs::create_directory(PathFromUtf8(dir(f)));
  for (const char* f : {"Вишня.txt", "банан.txt", "Банан2.txt", "apple.txt", "ёж.txt"})
    WriteFile(dir(f), "");
  // Latin sorts before Cyrillic, and "банан.txt" comes before "Банан2.txt" because '.' sorts
  // before '2'.
  EXPECT_THAT(Listing(ListFolder(dir.Folder())),
              ElementsAre("D .", "D ..", "D alpha", "D Zeta", "D Арбуз", "D берег", "D яма",
                          "F apple.txt", "F банан.txt", "F Банан2.txt", "F Вишня.txt",
                          "F ёж.txt"));
}

TEST(Listing, NoFolderNoEntries) {
  TempFolder dir;
  WriteFile(dir("f"), "");
  // A missing folder or a file gives an empty list, without even "." and "..".
  EXPECT_THAT(ListFolder(dir("none/")), IsEmpty());
  EXPECT_THAT(ListFolder(dir("f")), IsEmpty());
  EXPECT_THAT(Listing(ListFolder(dir.Folder())), ElementsAre("D .", "D ..", "F f"));
}

}  // namespace
}  // namespace didevu
