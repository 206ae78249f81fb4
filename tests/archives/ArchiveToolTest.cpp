// The archive tool driver with the stand-in tool from the program folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "archives/ArchiveTool.h"
#include "core/ScriptedPrompts.h"
#include "platform/ShortPath.h"
#include "support/TempFolder.h"
#include "tools/TreeSnapshot.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using testing::ReadFile;
using testing::TempFolder;
using testing::TreeSnapshot;
using testing::WriteFile;
namespace msg = resbuild_messages;

// Gives the folder that holds resbuild.exe, taken from DIDEVU_BIN with a trailing delimiter. When
// the variable is unset it gives a relative name instead of building a string from a null pointer.
std::string ProgramFolder() {
  const char* bin = std::getenv("DIDEVU_BIN");
  return bin ? WithBackslash(bin) : std::string("needs-DIDEVU_BIN/");
}

// Records the observer calls in order, as "begin N" and "end N" where N is the job's mode as an
// int. Pack shows as 1 and unpack as 2, as the first test's events show. polls counts ToolRunning
// calls. lastMessage keeps the message of the job that ended last, so a failed job's text can be
// checked against what was returned.
class RecordingStatus : public ResbuildObserver {
 public:
  void JobBegin(const ResbuildJob& job) override { events.push_back("begin " + std::to_string(int(job.mode))); }
  void ToolRunning() override { ++polls; }
  void JobEnd(const ResbuildJob& job) override {
    events.push_back("end " + std::to_string(int(job.mode)));
    lastMessage = job.message;
  }
  std::vector<std::string> events;
  std::string lastMessage;
  int polls = 0;
};

class ArchiveToolTest : public ::testing::Test {
 protected:
  // The source tree has a binary file, a subfolder and a file with a Cyrillic name and text. The
  // length 3 is given explicitly because the embedded zero byte would otherwise end the string
  // after one byte.
  void SetUp() override {
    MakeFolder(tmp_("src/sub"));
    WriteFile(tmp_("src/items.idb"), std::string("\x01\x00\x02", 3));
    WriteFile(tmp_("src/sub/text.txt"), "строка");
  }
  static void MakeFolder(const std::string& path) { std::filesystem::create_directories(PathFromUtf8(path)); }
  bool Exists(const std::string& path) { return std::filesystem::exists(PathFromUtf8(path)); }
  // The tool is given the short (8.3) form of every path, on the systems that have one.
  Command Expected(std::vector<std::string> args, const std::string& folder) {
    // Any argument containing the delimiter is treated as a path. Only its folder part goes
    // through ShortPathOf, and the file name stays as written. The working folder is shortened
    // too, unless it is empty, as it is for optimising.
    for (std::string& a : args)
      if (a.find(kDelim) != std::string::npos) a = ShortPathOf(FolderPartOf(a)) + NamePartOf(a);
    return Command{ProgramFolder() + "resbuild.exe", std::move(args), folder.empty() ? folder : ShortPathOf(folder), true};
  }
  // Compares the four fields one by one. ASSERT_TRUE ends the check when the tool recorded no
  // command at all.
  static void ExpectCommand(const std::optional<Command>& got, const Command& want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->program, want.program);
    EXPECT_EQ(got->arguments, want.arguments);
    EXPECT_EQ(got->workingFolder, want.workingFolder);
    EXPECT_EQ(got->newConsole, want.newConsole);
  }

  TempFolder tmp_;
  ScriptedPrompts prompts_;
  RecordingStatus status_;
  // Declared after prompts_ and status_ because members are built in declaration order, and the
  // tool is handed both of them.
  ArchiveTool tool_{ProgramFolder(), prompts_, &status_};
};

// tr1.res already belongs to someone else, so the pack writes to the first free temporary name,
// tr2.res. It then renames that to new.res, leaving tr1.res untouched and no tr2.res behind.
TEST_F(ArchiveToolTest, PacksIntoANewArchiveUnderAFreeTemporaryNameAndUnpacksItBack) {
  MakeFolder(tmp_("out"));
  WriteFile(tmp_("out/tr1.res"), "someone else's");
  const std::string archive = tmp_("out/new.res");

  // An empty string is the success result. Any other string is the message that was also shown to
  // the user.
  EXPECT_EQ(tool_.PackArchive(archive, tmp_("src/")), "");
  ExpectCommand(tool_.LastCommand(), Expected({"a", tmp_("out/tr2.res"), "*"}, tmp_("src/")));
  EXPECT_EQ(tool_.LastExitCode(), 0);
  EXPECT_TRUE(Exists(archive));
  EXPECT_FALSE(Exists(tmp_("out/tr2.res")));
  EXPECT_EQ(ReadFile(tmp_("out/tr1.res")), "someone else's");

  // Extracting into a folder that does not exist yet creates it, parents too.
  const std::string destination = tmp_("unpacked/new_res/");
  EXPECT_EQ(tool_.UnpackArchive(archive, destination), "");
  ExpectCommand(tool_.LastCommand(), Expected({"e", archive, "*"}, destination));
  // TreeSnapshot compares relative paths, so the unpacked tree must match the source file for
  // file, the subfolder included.
  EXPECT_EQ(TreeSnapshot(destination), TreeSnapshot(tmp_("src/")));

  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_THAT(status_.events, ElementsAre("begin 1", "end 1", "begin 2", "end 2"));
}

TEST_F(ArchiveToolTest, PacksIntoAnExistingArchiveByItsOwnNameAndOptimisesIt) {
  const std::string archive = tmp_("old.res");
  // The first pack creates old.res. The second pack then finds an existing archive, and the tool
  // writes into it by its own name with no temporary file.
  ASSERT_EQ(tool_.PackArchive(archive, tmp_("src/")), "");
  WriteFile(tmp_("src/later.txt"), "later");

  EXPECT_EQ(tool_.PackArchive(archive, tmp_("src/")), "");
  ExpectCommand(tool_.LastCommand(), Expected({"a", archive, "*"}, tmp_("src/")));
  EXPECT_FALSE(Exists(tmp_("tr1.res")));

  EXPECT_EQ(tool_.OptimizeArchive(archive), "");
  ExpectCommand(tool_.LastCommand(), Expected({"o", archive, "*"}, ""));  // no working folder

  EXPECT_EQ(tool_.UnpackArchive(archive, tmp_("check/")), "");
  EXPECT_EQ(TreeSnapshot(tmp_("check/")), TreeSnapshot(tmp_("src/")));
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(ArchiveToolTest, MissingFilesAndFoldersStopTheJobWithTheirMessage) {
  WriteFile(tmp_("a file"), "x");
  struct Case {
    const char* what;
    std::function<std::string()> run;
    const char* message;
  };
  // "both folders missing" reports the source folder, so the source check comes before the
  // archive-folder check. The impossible destination is reported even though its archive is also
  // missing, so the destination is made before the archive is looked for.
  const Case cases[] = {
      {"pack, archive folder missing", [&] { return tool_.PackArchive(tmp_("none/new.res"), tmp_("src/")); },
       msg::kNoArchiveFolder},
      {"pack, both folders missing",
       [&] { return tool_.PackArchive(tmp_("none/new.res"), tmp_("nosrc/")); }, msg::kNoSourceFolder},
      {"pack, source folder missing", [&] { return tool_.PackArchive(tmp_("new.res"), tmp_("nosrc/")); },
       msg::kNoSourceFolder},
      {"unpack, archive missing", [&] { return tool_.UnpackArchive(tmp_("none.res"), tmp_("made/deep/")); },
       msg::kNoArchiveToUnpack},
      {"unpack, destination impossible",
       [&] { return tool_.UnpackArchive(tmp_("none.res"), tmp_("a file/sub/")); }, msg::kNoDestination},
      {"optimise, archive missing", [&] { return tool_.OptimizeArchive(tmp_("none.res")); },
       msg::kNoArchiveToOptimize},
  };
  for (const auto& c : cases) {
    // Clears the shown prompts so each case can be checked for exactly one error box.
    prompts_.Reset();
    EXPECT_EQ(c.run(), c.message) << c.what;
    EXPECT_EQ(tool_.LastCommand(), std::nullopt) << c.what;  // the tool was not started
    ASSERT_EQ(prompts_.shown.size(), 1u) << c.what;
    EXPECT_EQ(prompts_.shown[0], (ScriptedPrompts::Shown{Icon::Error, c.message, "Ошибка!", Buttons::Ok}))
        << c.what;
    EXPECT_EQ(status_.lastMessage, c.message) << c.what;
  }
  // Nothing was made on disk but the destination of the failed extraction.
  EXPECT_EQ(TreeSnapshot(tmp_.Folder()).count("new.res"), 0u);
  EXPECT_EQ(TreeSnapshot(tmp_.Folder()).count("tr1.res"), 0u);
  // The unpack with a missing archive still created its destination, parents included, before it
  // failed.
  EXPECT_TRUE(Exists(tmp_("made/deep")));
  // Six cases, each with a begin and an end, make 12: a job reports both even when it stops before
  // the tool is started.
  EXPECT_EQ(status_.events.size(), 12u);
}

// The program folder is empty, so resbuild.exe cannot start. The message names its full path, no
// archive or temporary file is left, and there is no exit code because the process never ran.
TEST_F(ArchiveToolTest, AToolThatCannotStartIsReportedNamingIt) {
  TempFolder emptyProgramFolder;
  ArchiveTool tool(emptyProgramFolder.Folder(), prompts_, &status_);
  const std::string program = emptyProgramFolder("resbuild.exe");
  const std::string archive = tmp_("new.res");

  const std::string message = tool.PackArchive(archive, tmp_("src/"));
  EXPECT_EQ(message, "Не найдена программа " + program + " :(. Запаковки не было.");
  EXPECT_THAT(prompts_.Texts(), ElementsAre(message));
  EXPECT_FALSE(Exists(archive));
  EXPECT_FALSE(Exists(tmp_("tr1.res")));
  EXPECT_EQ(tool.LastExitCode(), std::nullopt);

  WriteFile(archive, "x");
  // Optimising reports the same missing program with its own ending, and leaves the existing
  // file's bytes as they were.
  EXPECT_EQ(tool.OptimizeArchive(archive), "Не найдена программа " + program + " :(. Оптимизации не было.");
  EXPECT_EQ(ReadFile(archive), "x");
}

TEST_F(ArchiveToolTest, AToolThatFailsIsReportedWithItsExitCode) {
  const std::string program = ProgramFolder() + "resbuild.exe";
  WriteFile(tmp_("damaged.res"), "not an archive");
  // The file is not an archive, so the tool exits with code 2. The message carries that code, and
  // the destination holds no files afterward.
  const std::string message = tool_.UnpackArchive(tmp_("damaged.res"), tmp_("out/"));
  EXPECT_EQ(message, "Программа " + program + " завершилась с кодом 2 :(. Распаковка не удалась.");
  EXPECT_EQ(tool_.LastExitCode(), 2);
  EXPECT_THAT(prompts_.Texts(), ElementsAre(message));
  EXPECT_TRUE(TreeSnapshot(tmp_("out/")).empty());

#ifndef _WIN32
  // A failed pack into a new archive leaves neither the archive nor the
  // temporary file: a name with "\" cannot be stored by the tool.
  WriteFile(tmp_("src/back\\slash"), "x");
  MakeFolder(tmp_("out2"));
  EXPECT_NE(tool_.PackArchive(tmp_("out2/new.res"), tmp_("src/")), "");
  EXPECT_TRUE(TreeSnapshot(tmp_("out2/")).empty());
#endif
}

#ifndef _WIN32
// A new archive that cannot take its name is reported, not called done,
// and stays under its temporary name.
TEST_F(ArchiveToolTest, AFailedRenameAfterPackingIsReportedAndKeepsTheNewArchive) {
  // A folder already occupies the archive's name, so the final rename must fail after a successful
  // pack.
  MakeFolder(tmp_("out/new.res/inside"));  // a folder where the archive should go
  const std::string message = tool_.PackArchive(tmp_("out/new.res"), tmp_("src/"));
  EXPECT_THAT(message, ::testing::StartsWith("Не удалось переименовать " + tmp_("out/tr1.res") + " в " +
                                             tmp_("out/new.res") + " ("));
  // The message gives the temporary name, and the packed archive stays on disk under it.
  EXPECT_THAT(message, ::testing::EndsWith("). Новый архив оставлен под именем " + tmp_("out/tr1.res") + "."));
  EXPECT_THAT(prompts_.Texts(), ElementsAre(message));
  EXPECT_TRUE(Exists(tmp_("out/tr1.res")));
}

// The program's own temporaries never go into an archive: those a killed
// run left are removed before packing, a live one is skipped by the tool.
TEST_F(ArchiveToolTest, PackingLeavesTheProgramsTemporariesOut) {
  // The two files whose names are not built from getpid() are deleted from the source before
  // packing. The one named with this process's id is left on disk but does not go into the
  // archive.
  WriteFile(tmp_("src/.~didevu-2147483646-0.tmp"), "half a database");
  WriteFile(tmp_("src/sub/.~didevu-2147483646-1.tmp"), "half a record");
  const std::string live = ".~didevu-" + std::to_string(getpid()) + "-77.tmp";
  WriteFile(tmp_("src/" + live), "being written");
  MakeFolder(tmp_("out"));
  ASSERT_EQ(tool_.PackArchive(tmp_("out/a.res"), tmp_("src/")), "");
  ASSERT_EQ(tool_.UnpackArchive(tmp_("out/a.res"), tmp_("check/")), "");
  // Only the three entries from SetUp come back, so no temporary file from either group was
  // packed.
  EXPECT_THAT(TreeSnapshot(tmp_("check/")),
              ElementsAre(::testing::Key("items.idb"), ::testing::Key("sub"), ::testing::Key("sub/text.txt")));
  EXPECT_FALSE(Exists(tmp_("src/.~didevu-2147483646-0.tmp")));
  EXPECT_TRUE(Exists(tmp_("src/" + live)));
}

// A replacing pack keeps the old archive until the new one takes its
// place: a failed pack leaves it as it was, and no temporary beside it.
TEST_F(ArchiveToolTest, AReplacingPackThatFailsKeepsTheOldArchive) {
  MakeFolder(tmp_("out"));
  // The first pack creates a.res normally; its bytes are kept to prove the failed replacement left
  // them unchanged.
  ASSERT_EQ(tool_.PackArchive(tmp_("out/a.res"), tmp_("src/")), "");
  const std::string before = ReadFile(tmp_("out/a.res"));
  WriteFile(tmp_("src/back\\slash"), "a name the tool cannot store");
  EXPECT_NE(tool_.PackArchiveReplacing(tmp_("out/a.res"), tmp_("src/")), "");
  EXPECT_EQ(ReadFile(tmp_("out/a.res")), before);
  EXPECT_THAT(TreeSnapshot(tmp_("out/")), ElementsAre(::testing::Key("a.res")));

  std::filesystem::remove(PathFromUtf8(tmp_("src/back\\slash")));
  std::filesystem::remove(PathFromUtf8(tmp_("src/items.idb")));
  // items.idb is removed from the source before this replacing pack. Its absence from the result
  // shows the archive was replaced rather than added to.
  EXPECT_EQ(tool_.PackArchiveReplacing(tmp_("out/a.res"), tmp_("src/")), "");
  ASSERT_EQ(tool_.UnpackArchive(tmp_("out/a.res"), tmp_("check/")), "");
  EXPECT_THAT(TreeSnapshot(tmp_("check/")), ElementsAre(::testing::Key("sub"), ::testing::Key("sub/text.txt")));
  EXPECT_THAT(TreeSnapshot(tmp_("out/")), ElementsAre(::testing::Key("a.res")));
}
#endif

}  // namespace
}  // namespace didevu
