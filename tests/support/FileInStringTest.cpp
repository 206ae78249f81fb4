/*
 * Tests TFileInString, which holds a whole file as bytes in Data along with a Loaded flag, and its
 * text subclass TTextFileInString with a 1-based Position cursor. A load either fills Data and
 * sets Loaded, or empties Data, clears Loaded and shows a message. A save refuses non-empty data
 * that was never loaded, makes any missing folders, and replaces the target so that a failed write
 * leaves the old file and no temporary behind. Later tests cover WriteFileAtomically, byte
 * copying, and reading and editing CR LF lines.
 */
#include "support/FileInString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ScriptedPrompts.h"
#include "support/FsHelpers.h"
#include "support/TempFolder.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace didevu {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The exact message text compared against what the buffer shows.
const char kNothingToOpen[] =
    "Ошибка! Типа не могу открыть файл, т.к. открывать то нечего. Проверьте пути.";
const char kNeverLoaded[] =
    "МЛИН, кароче в обьект класа еще ни разу ниче не грузилось! А сохранять то чего блин??? "
    "Типа ошибка, ниче не сохранилось :(";

// Every name in the folder, so that a test sees a temporary file left behind.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(PathFromUtf8(folder)))
    names.push_back(Utf8FromPath(e.path().filename()));
  // Sorted so ElementsAre can compare in a fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

class FileInStringTest : public ::testing::Test {
 protected:
  TempFolder dir;
  ScriptedPrompts prompts;
  // Declared after prompts because members are built in declaration order and the buffer takes
  // prompts.
  TFileInString buffer{prompts};
};

// --- Loading ---------------------------------------------------------------

TEST_F(FileInStringTest, LoadsTheWholeFileWithZeroBytes) {
  // Six bytes including a NUL and 0xFF, built with an explicit length so the NUL is not taken as
  // the end.
  std::string bytes("a\0b\r\n\xff", 6);
  WriteFile(dir("f.zap"), bytes);
  EXPECT_TRUE(buffer.LoadFromFile(dir("f.zap")));
  EXPECT_EQ(buffer.Data, bytes);
  EXPECT_TRUE(buffer.Loaded);
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(FileInStringTest, LoadingAnEmptyFileSetsLoaded) {
  WriteFile(dir("empty"), "");
  // Old contents must be replaced even when the file is empty.
  buffer.Data = "old";
  EXPECT_TRUE(buffer.LoadFromFile(dir("empty")));
  EXPECT_EQ(buffer.Data, "");
  EXPECT_TRUE(buffer.Loaded);
}

TEST_F(FileInStringTest, LoadingNothingOrAFolderSaysSoAndKeepsLoaded) {
  fs::create_directory(PathFromUtf8(dir("sub")));
  // A missing file, a folder, and the same folder with a trailing delimiter each count as nothing
  // to open.
  for (const std::string& path : {dir("missing.zap"), dir("sub"), dir("sub/")}) {
    prompts.Reset();
    buffer.Data = "old";
    EXPECT_FALSE(buffer.LoadFromFile(path));
    EXPECT_EQ(buffer.Data, "");
    EXPECT_FALSE(buffer.Loaded);
    // This message has Icon::None and an empty caption, unlike the error shown for objects that
    // exist but cannot be read.
    EXPECT_THAT(prompts.shown,
                ElementsAre(ScriptedPrompts::Shown{Icon::None, kNothingToOpen, "", Buttons::Ok}));
  }
}

#ifndef _WIN32
// A socket or a pipe is there and is no folder, but is no file to read.
TEST_F(FileInStringTest, SomethingThatCannotBeReadIsAnError) {
  std::string path = dir("sock");
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // sun_path is a fixed-size array, so a longer temporary path could not be bound.
  ASSERT_LT(path.size(), sizeof(addr.sun_path));
  std::copy(path.begin(), path.end(), addr.sun_path);
  // Binding creates the socket at the path, giving an existing entry that is not a regular file.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);

  // A pipe nobody writes to must not hang the load.
  std::string pipe = dir("pipe");
  // The FIFO has no writer, so a blocking open of it would never return.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  for (const std::string& p : {path, pipe}) {
    prompts.Reset();
    buffer.Data = "old";
    EXPECT_FALSE(buffer.LoadFromFile(p));
    EXPECT_EQ(buffer.Data, "");
    EXPECT_FALSE(buffer.Loaded);
    // The error names the path, and Data is still emptied and Loaded cleared.
    EXPECT_THAT(prompts.shown, ElementsAre(ScriptedPrompts::Shown{
                                   Icon::Error, "Error, loading" + p, "Error", Buttons::Ok}));
  }
  close(fd);
}
#endif

// --- Saving ----------------------------------------------------------------

TEST_F(FileInStringTest, SavingANonEmptyBufferNeverLoadedIsRefused) {
  // Data is set directly with no load, so Loaded stays false.
  buffer.Data = "bytes";
  EXPECT_FALSE(buffer.SaveToFile(dir("f.zap")));
  // The refusal comes before anything touches the disk, so no file appears.
  EXPECT_FALSE(IsFileOrFolder(dir("f.zap")));
  EXPECT_THAT(prompts.shown,
              ElementsAre(ScriptedPrompts::Shown{Icon::None, kNeverLoaded, "", Buttons::Ok}));
}

TEST_F(FileInStringTest, AnEmptyBufferSavesAnEmptyFileEvenNeverLoaded) {
  WriteFile(dir("old.zap"), "old bytes");
  // Empty data may be saved without a load; it truncates an existing file and creates a new one.
  EXPECT_TRUE(buffer.SaveToFile(dir("old.zap")));
  EXPECT_TRUE(buffer.SaveToFile(dir("new.zap")));
  EXPECT_EQ(ReadFile(dir("old.zap")), "");
  EXPECT_TRUE(IsFile(dir("new.zap")));
  EXPECT_EQ(FileSizeOf(dir("new.zap")), 0);
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(FileInStringTest, AnEmptyBufferMakesNoFolderAndFailsSilently) {
  // With empty data, missing folders are not made and no message is shown.
  EXPECT_FALSE(buffer.SaveToFile(dir("no/such/f.zap")));
  EXPECT_FALSE(IsFolder(dir("no")));
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(FileInStringTest, SavingMakesTheMissingFoldersAndReplacesTheFile) {
  // Clear is what allows the non-empty Data below to be saved; without it the save is refused as
  // in the never-loaded test.
  buffer.Clear();
  buffer.Data = "first";
  ASSERT_TRUE(buffer.SaveToFile(dir("items/2/0000001.zap")));
  EXPECT_EQ(ReadFile(dir("items/2/0000001.zap")), "first");

  buffer.Data = std::string("2\0nd", 4);
  ASSERT_TRUE(buffer.SaveToFile(dir("items/2/0000001.zap")));
  EXPECT_EQ(ReadFile(dir("items/2/0000001.zap")), std::string("2\0nd", 4));
  EXPECT_THAT(NamesIn(dir("items/2/")), ElementsAre("0000001.zap"));  // no temporary left
  EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(FileInStringTest, ASaveThatCannotCreateTheFileSaysSoAndWritesNothing) {
  WriteFile(dir("plain"), "a file");
  fs::create_directories(PathFromUtf8(dir("folder/inner")));
  buffer.Clear();
  buffer.Data = "new";
  // A path whose folder is a file, and a path that is a folder.
  for (const std::string& path : {dir("plain/f.zap"), dir("folder")}) {
    prompts.Reset();
    EXPECT_FALSE(buffer.SaveToFile(path));
    EXPECT_THAT(prompts.shown, ElementsAre(ScriptedPrompts::Shown{
                                   Icon::Error, "Error, Saving" + path, "Error", Buttons::Ok}));
  }
  // Neither failed save touched the file or the folder, or left a temporary beside them.
  EXPECT_EQ(ReadFile(dir("plain")), "a file");
  EXPECT_TRUE(IsFolder(dir("folder/inner")));
  EXPECT_THAT(NamesIn(dir.Folder()), ElementsAre("folder", "plain"));
}

#ifndef _WIN32
// A write that fails half-way (the file-size limit stands in for a full
// disk) leaves the old file whole and no temporary file behind.
TEST_F(FileInStringTest, AWriteFailingHalfWayLeavesTheOldFile) {
  WriteFile(dir("f.zap"), "old contents");
  buffer.Clear();
  // 64 KiB, far above the 1000-byte limit set below, so the write fails part-way.
  buffer.Data = std::string(64 * 1024, 'x');

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the test
  // process.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool savedOk = buffer.SaveToFile(dir("f.zap"));
  // The limit and the handler are restored before the checks, so the rest of the run writes
  // normally.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(savedOk);
  EXPECT_EQ(ReadFile(dir("f.zap")), "old contents");
  EXPECT_THAT(NamesIn(dir.Folder()), ElementsAre("f.zap"));
  EXPECT_THAT(prompts.Texts(), ElementsAre("Error, Saving" + dir("f.zap")));
}

TEST_F(FileInStringTest, AReadOnlyFolderKeepsItsOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  fs::create_directory(PathFromUtf8(dir("ro")));
  WriteFile(dir("ro/f.zap"), "old");
  // The folder is read-only, so no entry can be created or renamed in it.
  fs::permissions(PathFromUtf8(dir("ro")), fs::perms::owner_read | fs::perms::owner_exec);
  buffer.Clear();
  buffer.Data = "new";
  EXPECT_FALSE(buffer.SaveToFile(dir("ro/f.zap")));
  EXPECT_EQ(ReadFile(dir("ro/f.zap")), "old");
  EXPECT_THAT(NamesIn(dir("ro/")), ElementsAre("f.zap"));
}

TEST_F(FileInStringTest, AReadOnlyFileIsReplacedAndStaysReadOnly) {
  WriteFile(dir("f.zap"), "old");
  fs::permissions(PathFromUtf8(dir("f.zap")), fs::perms::owner_read | fs::perms::group_read);
  buffer.Clear();
  buffer.Data = "new";
  EXPECT_TRUE(buffer.SaveToFile(dir("f.zap")));
  EXPECT_EQ(ReadFile(dir("f.zap")), "new");
  // The replacement keeps the old file's permission bits.
  EXPECT_EQ(fs::status(PathFromUtf8(dir("f.zap"))).permissions(),
            fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(FileInStringTest, SavingThroughALinkReplacesTheFileAndKeepsTheLink) {
  fs::create_directory(PathFromUtf8(dir("real")));
  WriteFile(dir("real/f.zap"), "old");
  // The link target is relative and resolved from the link's own folder.
  fs::create_symlink("real/f.zap", PathFromUtf8(dir("link.zap")));
  buffer.Clear();
  buffer.Data = "new";
  EXPECT_TRUE(buffer.SaveToFile(dir("link.zap")));
  // The link itself survives; only the content of its target changes.
  EXPECT_TRUE(fs::is_symlink(PathFromUtf8(dir("link.zap"))));
  EXPECT_EQ(ReadFile(dir("real/f.zap")), "new");

  // Through a chain of links the file at its end is replaced; no link in
  // the middle is.
  fs::create_symlink("link.zap", PathFromUtf8(dir("chain.zap")));
  buffer.Data = "newer";
  EXPECT_TRUE(buffer.SaveToFile(dir("chain.zap")));
  EXPECT_TRUE(fs::is_symlink(PathFromUtf8(dir("chain.zap"))));
  EXPECT_TRUE(fs::is_symlink(PathFromUtf8(dir("link.zap"))));
  EXPECT_EQ(ReadFile(dir("real/f.zap")), "newer");
}
#endif

TEST(WriteFileAtomically, WritesAndRefuses) {
  TempFolder dir;
  EXPECT_TRUE(WriteFileAtomically(dir("a"), "one"));
  EXPECT_TRUE(WriteFileAtomically(dir("a"), "two"));
  EXPECT_EQ(ReadFile(dir("a")), "two");
  EXPECT_FALSE(WriteFileAtomically(dir("none/a"), "x"));  // no folders are made
  // An empty path and a path that is a folder both fail.
  EXPECT_FALSE(WriteFileAtomically("", "x"));
  EXPECT_FALSE(WriteFileAtomically(dir.Folder(), "x"));
  EXPECT_TRUE(WriteFileAtomically(dir("Кириллица.txt"), "ж"));
  EXPECT_EQ(ReadFile(dir("Кириллица.txt")), "ж");
}

// --- Byte and line access --------------------------------------------------

TEST_F(FileInStringTest, CopyBytesTakesOnlyWhatIsThere) {
  buffer.Data = "abcd";
  struct Case { std::int64_t pos, count; const char* expected; };
  // pos is 1-based, so (3,2) gives "cd". A range reaching past the end, a pos of 0, or a count of
  // 0 or less gives "", never a shortened copy.
  for (const Case& c : {Case{3, 2, "cd"}, Case{4, 2, ""}, Case{1, 4, "abcd"}, Case{1, 5, ""},
                        Case{0, 1, ""}, Case{2, 0, ""}, Case{2, -1, ""}, Case{5, 1, ""}}) {
    EXPECT_EQ(buffer.CopyBytes(c.pos, c.count), c.expected) << c.pos << "," << c.count;
  }
  // AppendByte(0) grows Size to 5, and the new NUL can be copied.
  buffer.AppendByte(0);
  EXPECT_EQ(buffer.Size(), 5);
  EXPECT_EQ(buffer.CopyBytes(5, 1), std::string(1, '\0'));
}

class TextFileTest : public ::testing::Test {
 protected:
  ScriptedPrompts prompts;
  TTextFileInString text{prompts};
};

TEST_F(TextFileTest, ReadsCrLfLines) {
  // Each AddLine appends its text followed by CR LF.
  text.AddLine("a");
  text.AddLine("");
  text.AddLine("bc");
  EXPECT_EQ(text.Data, "a\r\n\r\nbc\r\n");
  // Position is 1-based; ReadLine returns the text up to CR LF and moves past the break.
  text.Position = 1;
  EXPECT_EQ(text.ReadLine(), "a");
  EXPECT_FALSE(text.AtEnd());
  EXPECT_EQ(text.ReadLine(), "");
  EXPECT_EQ(text.ReadLine(), "bc");
  EXPECT_TRUE(text.AtEnd());
  // At the end, ReadLine returns "" and leaves Position at Size+1, here 9+1 = 10.
  EXPECT_EQ(text.ReadLine(), "");
  EXPECT_EQ(text.Position, text.Size() + 1);
}

TEST_F(TextFileTest, ALoneFinalCrEndsTheBuffer) {
  text.Data = "line\r";
  text.Position = 1;
  EXPECT_EQ(text.ReadLine(), "line");
  // "line\r" has 5 bytes; Position 6 is Size+1, so the lone final CR was consumed as a break.
  EXPECT_EQ(text.Position, 6);
  EXPECT_TRUE(text.AtEnd());
}

TEST_F(TextFileTest, LineAtAndReadToLineEnd) {
  text.Data = "ab\r\ncd";
  // LineAt(pos) returns from pos up to the next CR: 2 gives "b", the CR itself gives "", and 0 or
  // Size+1 = 7 gives "".
  EXPECT_EQ(text.LineAt(1), "ab");
  EXPECT_EQ(text.LineAt(2), "b");
  EXPECT_EQ(text.LineAt(3), "");  // the CR
  EXPECT_EQ(text.LineAt(5), "cd");
  EXPECT_EQ(text.LineAt(7), "");
  EXPECT_EQ(text.LineAt(0), "");
  text.Position = 5;
  EXPECT_EQ(text.ReadToLineEnd(), "cd");
  // ReadToLineEnd stops at the end of the data, leaving Position at Size+1.
  EXPECT_EQ(text.Position, 7);
  EXPECT_TRUE(text.AtEnd());
}

TEST_F(TextFileTest, AtEndPullsACursorBeyondTheEndBack) {
  text.Data = "abc";
  text.Position = 3;
  // Position 3 on 3 bytes is the last byte, not the end; 40 is pulled back to Size+1 = 4.
  EXPECT_FALSE(text.AtEnd());
  text.Position = 40;
  EXPECT_TRUE(text.AtEnd());
  EXPECT_EQ(text.Position, 4);
}

TEST_F(TextFileTest, InsertAndReplaceLines) {
  text.Data = "one\r\ntwo\r\n";
  // ReplaceLineAt replaces the line that starts at pos and keeps its CR LF; pos 6 is where "two"
  // starts, after the 5 bytes of "one\r\n".
  text.ReplaceLineAt("2", 6);
  EXPECT_EQ(text.Data, "one\r\n2\r\n");
  text.ReplaceLineAt("first", 1);
  EXPECT_EQ(text.Data, "first\r\n2\r\n");
  text.InsertAt("0\r\n", 1);
  EXPECT_EQ(text.Data, "0\r\nfirst\r\n2\r\n");
  // Inserting at Size+1 appends. Inserting at Size+2, or replacing at 0, changes nothing.
  text.InsertAt("end", text.Size() + 1);
  EXPECT_EQ(text.Data, "0\r\nfirst\r\n2\r\nend");
  text.InsertAt("x", text.Size() + 2);  // beyond the end: nothing
  text.ReplaceLineAt("x", 0);
  EXPECT_EQ(text.Data, "0\r\nfirst\r\n2\r\nend");
}

}  // namespace
}  // namespace didevu
