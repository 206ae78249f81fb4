// The resource archives window and the two option dialogs, driven through
// scripted prompts with the real stand-in archive tool.
#include "archives/ArchivesWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <fstream>
#include <iterator>
#include <map>

#include "app/Settings.h"
#include "archives/ArchiveOptions.h"
#include "archives/ArchiveTool.h"
#include "core/ScriptedPrompts.h"
#include "support/AnIniFile.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Reads the whole file in binary. A file that cannot be opened gives an empty string, because the
// stream's buffer yields nothing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first. Binary mode keeps "\r\n" exactly as given, which the ini
// written in SetUp depends on.
void WriteAll(const std::string& path, const std::string& bytes) {
  fs::create_directories(PathFromUtf8(path).parent_path());
  std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

// Maps each regular file's path relative to the folder onto its bytes, so empty folders do not
// show. The iterator is built without an error_code, so a missing folder throws.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(PathFromUtf8(folder)))
    if (e.is_regular_file())
      files[Utf8FromPath(fs::relative(e.path(), PathFromUtf8(folder)))] = ReadAll(Utf8FromPath(e.path()));
  return files;
}

// Checks only the owner's write bit, the one the packing test clears.
bool Writable(const std::string& path) {
  return (fs::status(PathFromUtf8(path)).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Index into kStandardArchives. It is valid only while RowsFollowTheWindowOrder holds texts.res in
// second place.
constexpr std::size_t kTexts = 1;  // the row of texts.res

class ArchivesWindowTest : public ::testing::Test {
 protected:
  // The root name joins a steady_clock count with the test name, so runs and tests never share a
  // folder. Every standard archive path is pointed into res through its pointer-to-member. The ini
  // is written with OptStandRes=0 to match the setting. The tool and the window are made last
  // because both take the fixture's prompts.
  void SetUp() override {
    const char* bin = std::getenv("DIDEVU_BIN");
    ASSERT_NE(bin, nullptr);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = Utf8FromPath(fs::temp_directory_path()) + kDelim + "didevu-archwin-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
           info->name() + kDelim;
    res = root + "res" + kDelim;
    ASSERT_TRUE(MakeFolders(res));
    settings.programFolder = root;
    settings.DefalDir = root;
    settings.OptStandRes = false;
    for (const StandardArchive& a : kStandardArchives) settings.*(a.path) = res + std::string(a.fileName);
    WriteAll(settings.IniPath(), "[MainSettings]\r\nOptStandRes=0\r\n");
    tool = std::make_unique<ArchiveTool>(bin, prompts);
    window = std::make_unique<ArchivesWindow>(settings, *tool, prompts);
  }
  // Gives the owner back all rights before deleting, since a test leaves texts.res read-only.
  // Errors are collected in ec and ignored, so cleanup never throws.
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(PathFromUtf8(root), ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    ClearDir(root, true);
  }

  // texts.res holding the given files, packed by the tool itself.
  void MakeTexts(const std::map<std::string, std::string>& files) {
    const std::string staging = root + "staging" + kDelim;
    for (const auto& [name, bytes] : files) WriteAll(staging + name, bytes);
    ScriptedPrompts quiet;
    ArchiveTool packer(std::getenv("DIDEVU_BIN"), quiet);
    ASSERT_EQ(packer.PackArchive(settings.TextsResPath, staging), "");
    ClearDir(staging, true);
  }
  // Unpacks into a scratch folder emptied first, so no files from an earlier call remain. The
  // tool's returned message is not checked here.
  std::map<std::string, std::string> Contents(const std::string& archive) {
    const std::string scratch = root + "scratch" + kDelim;
    ClearDir(scratch, true);
    ScriptedPrompts quiet;
    ArchiveTool(std::getenv("DIDEVU_BIN"), quiet).UnpackArchive(archive, scratch);
    return FilesUnder(scratch);
  }
  // Reads the value back from the ini on disk, so a match proves the setting was saved, not only
  // changed in memory.
  std::string IniValue(const char* key) {
    ScriptedPrompts quiet;
    TAnIniFile ini(quiet);
    ini.LoadFromFile(settings.IniPath());
    return ini.ReadString("MainSettings", key);
  }

  std::string root, res;
  Settings settings;
  ScriptedPrompts prompts;
  std::unique_ptr<ArchiveTool> tool;
  std::unique_ptr<ArchivesWindow> window;
};

TEST_F(ArchivesWindowTest, RowsFollowTheWindowOrder) {
  std::vector<std::string> names;
  for (const StandardArchive& a : kStandardArchives) names.emplace_back(a.fileName);
  EXPECT_THAT(names, ElementsAre("aiinfo.res", "texts.res", "speech.res", "figures.res", "gfx.res",
                                 "materials.res", "menus.res", "outro.res", "redress.res", "sfx.res",
                                 "databaselmp.res", "textslmp.res", "textures.res", "database.res"));
}

// Only texts.res exists. Its row can unpack but not pack, because texts_res is missing, and row 0
// has no archive to unpack. After the unpack the folder exists, so packing becomes possible.
TEST_F(ArchivesWindowTest, ButtonsFollowTheArchiveAndItsUnpackFolder) {
  MakeTexts({{"a.txt", "alpha"}});
  const std::string iniBefore = ReadAll(settings.IniPath());
  window->FormShow();
  EXPECT_TRUE(window->UnpackEnabled(kTexts));
  EXPECT_FALSE(window->PackEnabled(kTexts));
  EXPECT_FALSE(window->UnpackEnabled(0));
  EXPECT_FALSE(settings.IsClosed("TResursForm"));
  // Showing the window fills the box but writes nothing.
  EXPECT_EQ(ReadAll(settings.IniPath()), iniBefore);

  std::vector<std::string> status;
  window->onStatus = [&status](const std::string& text) { status.push_back(text); };
  window->UnpackStandard(kTexts);
  EXPECT_THAT(prompts.Texts(), IsEmpty());
  EXPECT_EQ(ReadAll(res + "texts_res" + kDelim + "a.txt"), "alpha");
  ASSERT_EQ(status.size(), 1u);
  // std::regex: GoogleTest's own regular expressions differ between systems.
  EXPECT_TRUE(std::regex_match(status[0], std::regex("Распаковка: texts\\.res, [0-9]+,[0-9] с"))) << status[0];
  EXPECT_TRUE(window->UnpackEnabled(kTexts));
  EXPECT_TRUE(window->PackEnabled(kTexts));

  // Closing the window marks TResursForm as closed in the settings.
  window->FormClose();
  EXPECT_TRUE(settings.IsClosed("TResursForm"));
}

TEST_F(ArchivesWindowTest, UnpackingOverAnExistingFolderAsksFirst) {
  MakeTexts({{"a.txt", "alpha"}});
  const std::string folder = res + "texts_res" + kDelim;
  WriteAll(folder + "mine.txt", "keep me");
  std::vector<std::string> deleted;
  // Records each folder passed to the deleter and then really removes it, so the check afterward
  // can see it is gone.
  window->SetFolderDeleter([&](const std::string& f) {
    deleted.push_back(f);
    ClearDir(f, true);
  });
  window->FormShow();

  // No leaves the folder and its file as they were, and the tool is never started.
  prompts.answers = {Answer::No};
  window->UnpackStandard(kTexts);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            (ScriptedPrompts::Shown{Icon::Warning, "Директория " + folder + " уже существует. Удалить?",
                                    "ВНИМАНИЕ!", Buttons::YesNo}));
  EXPECT_EQ(FilesUnder(folder), (std::map<std::string, std::string>{{"mine.txt", "keep me"}}));
  EXPECT_FALSE(tool->LastCommand().has_value());

  prompts.Reset();
  prompts.answers = {Answer::Yes};
  window->UnpackStandard(kTexts);
  // The old folder, put aside under a temporary name once the new one took
  // its place, goes through the deleting notice.
  ASSERT_EQ(deleted.size(), 1u);
  // The deleter gets a temporary name, not texts_res, so the old folder was moved aside before
  // being deleted. Afterward the folder holds only the archive's file; mine.txt is gone.
  EXPECT_TRUE(IsTemporaryName(NamePartOf(WithoutBackslash(deleted[0])))) << deleted[0];
  EXPECT_FALSE(IsFileOrFolder(WithoutBackslash(deleted[0])));
  EXPECT_EQ(FilesUnder(folder), (std::map<std::string, std::string>{{"a.txt", "alpha"}}));
}

// Overwriting a folder by an unpack, from the window's question or the
// unpack options, keeps the old folder until the new one is complete: a
// failed extraction leaves it as it was, and nothing of ours behind.
TEST_F(ArchivesWindowTest, AFailedOverwritingUnpackKeepsTheFolder) {
  // Runs the same failing unpack once through UnpackOptions and once through the window's own
  // question.
  for (const bool fromOptions : {false, true}) {
    SCOPED_TRACE(fromOptions ? "unpack options" : "window");
    ClearDir(res, false);
    const std::string folder = res + "texts_res" + kDelim;
    WriteAll(folder + "mine.txt", "keep me");
    // The archive is plain text, so the extraction must fail after the overwrite has been agreed
    // to.
    WriteAll(settings.TextsResPath, "not an archive");
    prompts.Reset();
    if (fromOptions) {
      UnpackOptions options(settings, *tool, prompts);
      options.FormShow(settings.TextsResPath);
      options.DirNameEd = folder;
      options.ReWriteCB = true;
      options.OkButClick();
    } else {
      window->FormShow();
      prompts.answers = {Answer::Yes};
      window->UnpackStandard(kTexts);
    }
    EXPECT_EQ(prompts.shown.back().icon, Icon::Error);
    EXPECT_EQ(FilesUnder(folder), (std::map<std::string, std::string>{{"mine.txt", "keep me"}}));
    // No entry left in res may carry a temporary name, so neither a new half-filled folder nor a
    // moved-aside old one remains.
    for (const auto& e : std::filesystem::directory_iterator(PathFromUtf8(res)))
      EXPECT_FALSE(IsTemporaryName(Utf8FromPath(e.path().filename()))) << Utf8FromPath(e.path());
  }
}

TEST_F(ArchivesWindowTest, PackingAnExistingArchiveReplacesAddsOrCancels) {
  struct Case {
    Answer answer;
    std::map<std::string, std::string> expected;
  };
  // Cancel keeps the old archive, No adds the folder's files to it, and Yes replaces its contents
  // with them.
  const Case cases[] = {
      {Answer::Cancel, {{"old.txt", "old"}}},
      {Answer::No, {{"old.txt", "old"}, {"new.txt", "new"}}},
      {Answer::Yes, {{"new.txt", "new"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ClearDir(res, false);
    MakeTexts({{"old.txt", "old"}});
    WriteAll(res + "texts_res" + kDelim + "new.txt", "new");
    // Makes the archive read-only before the window is asked to pack.
    fs::permissions(PathFromUtf8(settings.TextsResPath), fs::perms::owner_read);
    window->FormShow();
    ASSERT_TRUE(window->PackEnabled(kTexts));
    prompts.Reset();
    prompts.answers = {c.answer};
    window->PackStandard(kTexts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0],
              (ScriptedPrompts::Shown{Icon::Warning,
                                      "Файл " + settings.TextsResPath +
                                          "\r уже существует. Удалить?(Да). Дополнить?(Нет)",
                                      "ВНИМАНИЕ!", Buttons::YesNoCancel}));
    // Writable before the question, also when the user then cancels.
    EXPECT_TRUE(Writable(settings.TextsResPath));
    EXPECT_EQ(Contents(settings.TextsResPath), c.expected);
  }
}

#ifndef _WIN32
// Overwriting an archive, from the window's question or the pack options,
// never deletes it before the new one exists: a failed pack keeps it.
TEST_F(ArchivesWindowTest, AFailedOverwritingPackKeepsTheArchive) {
  for (const bool fromOptions : {false, true}) {
    SCOPED_TRACE(fromOptions ? "pack options" : "window");
    ClearDir(res, false);
    MakeTexts({{"old.txt", "old"}});
    // A file name with a backslash makes the pack fail on systems whose delimiter is "/".
    WriteAll(res + "texts_res" + kDelim + "back\\slash", "a name the tool cannot store");
    prompts.Reset();
    if (fromOptions) {
      PackOptions options(settings, *tool, prompts);
      options.FormShow(res + "texts_res" + kDelim);
      options.ReWriteCB = true;
      options.OkButClick();
    } else {
      window->FormShow();
      prompts.answers = {Answer::Yes};
      window->PackStandard(kTexts);
    }
    EXPECT_EQ(prompts.shown.back().icon, Icon::Error);
    // The archive still holds only the old file, so it was not deleted before the new one existed.
    EXPECT_EQ(Contents(settings.TextsResPath), (std::map<std::string, std::string>{{"old.txt", "old"}}));
  }
}

// A folder is never cleared for an unpack when it holds the archive.
TEST_F(ArchivesWindowTest, UnpackingRefusesToClearAFolderHoldingItsArchive) {
  // The destination folder contains the archive being unpacked, so clearing it for a rewrite would
  // destroy the source.
  const std::string folder = res + "x" + kDelim;
  const std::string inside = folder + "texts.res";
  WriteAll(inside, "the archive");
  prompts.Reset();
  UnpackOptions options(settings, *tool, prompts);
  options.FormShow(inside);
  options.DirNameEd = folder;
  options.ReWriteCB = true;
  // OkButClick returns false and shows a single message, and the archive's bytes are unchanged.
  EXPECT_FALSE(options.OkButClick());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "Папка " + folder + " содержит " + inside + ", с которым идет работа; она не будет очищена.");
  EXPECT_EQ(ReadAll(inside), "the archive");
}
#endif

// OptStandRes is false from SetUp, so the first pack runs only "a" and reports one status line.
TEST_F(ArchivesWindowTest, StandardPackOptimisesOnlyWhenAsked) {
  WriteAll(res + "texts_res" + kDelim + "new.txt", "new");
  window->FormShow();
  std::vector<std::string> status;
  window->onStatus = [&status](const std::string& text) { status.push_back(text); };
  window->PackStandard(kTexts);
  ASSERT_TRUE(tool->LastCommand().has_value());
  EXPECT_EQ(tool->LastCommand()->arguments.front(), "a");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_THAT(status[0], ::testing::StartsWith("Запаковка: texts.res, "));

  // The label toggles the box, which saves the setting at once.
  window->Label15Click();
  EXPECT_TRUE(settings.OptStandRes);
  EXPECT_EQ(IniValue("OptStandRes"), "1");
  // The archive now exists, so the replace question comes up; Yes replaces it. The last command is
  // then "o", so optimising runs after packing.
  prompts.answers = {Answer::Yes};
  window->PackStandard(kTexts);
  EXPECT_EQ(tool->LastCommand()->arguments.front(), "o");
  EXPECT_EQ(Contents(settings.TextsResPath), (std::map<std::string, std::string>{{"new.txt", "new"}}));
}

TEST_F(ArchivesWindowTest, AnyFileAndAnyFolderGoThroughTheOptionDialogs) {
  std::vector<std::string> asked;
  // These hooks stand in for the option dialogs. Each records the path it is given and returns it
  // unchanged.
  window->SetAskUnpackOptions([&](const std::string& p) { asked.push_back("unpack " + p); return p; });
  window->SetAskPackOptions([&](const std::string& p) { asked.push_back("pack " + p); return p; });
  const std::string other = root + "mods" + kDelim + "my.res";
  // The chooser answers are used in order: a file, then a cancel, then a folder given without its
  // trailing delimiter.
  prompts.chosenPaths = {other, std::nullopt, root + "mods"};
  window->UnpFilClick();
  window->PackDirClick();  // cancelled
  window->PackDirClick();
  EXPECT_THAT(prompts.chooserTitles,
              ElementsAre("Откройте файл для распаковки",
                          "Выберите директорию, файлы из которой будут запакованы",
                          "Выберите директорию, файлы из которой будут запакованы"));
  // The cancelled chooser reaches neither hook. The chosen folder arrives with a delimiter added
  // and is also saved as DefalDir.
  EXPECT_THAT(asked, ElementsAre("unpack " + other, "pack " + root + "mods" + kDelim));
  EXPECT_EQ(IniValue("DefalDir"), root + "mods" + kDelim);
}

TEST_F(ArchivesWindowTest, PackOptionsGenerateTheArchiveName) {
  PackOptions dialog(settings, *tool, prompts);
  // Showing the dialog for a folder fills in the archive name by reversing the rule, giving
  // texts_res to texts.res. Optimising starts on and rewriting starts off.
  dialog.FormShow(res + "texts_res" + kDelim);
  EXPECT_EQ(dialog.FileNameEd, res + "texts.res");
  EXPECT_TRUE(dialog.OptimizeCB);
  EXPECT_FALSE(dialog.ReWriteCB);
  dialog.DirNameEd = res + "data_noext" + kDelim;
  // Regenerates the name from the folder field: data_noext becomes data, with no extension.
  dialog.GnrNamButClick();
  EXPECT_EQ(dialog.FileNameEd, res + "data");

  // A cancelled chooser changes nothing; a chosen folder names the archive.
  dialog.BrowseDirButClick();
  EXPECT_EQ(dialog.FileNameEd, res + "data");
  prompts.chosenPaths = {root + "my_mod"};
  // Choosing my_mod sets the folder, with a delimiter added, and renames the archive to my.mod. It
  // also saves the folder as DefalDir.
  dialog.BrowseDirButClick();
  EXPECT_EQ(dialog.DirNameEd, root + "my_mod" + kDelim);
  EXPECT_EQ(dialog.FileNameEd, root + "my.mod");
  EXPECT_EQ(IniValue("DefalDir"), root + "my_mod" + kDelim);

  // OK packs (and optimises) the folder into the named file.
  WriteAll(root + "my_mod" + kDelim + "x.txt", "x");
  dialog.OkButClick();
  EXPECT_EQ(Contents(root + "my.mod"), (std::map<std::string, std::string>{{"x.txt", "x"}}));
  EXPECT_EQ(tool->LastCommand()->arguments.front(), "o");
}

TEST_F(ArchivesWindowTest, UnpackOptionsFollowTheFileFieldAndClearWhenAsked) {
  MakeTexts({{"a.txt", "alpha"}});
  UnpackOptions dialog(settings, *tool, prompts);
  // Showing the dialog for an archive sets the destination to that archive's unpack folder.
  dialog.FormShow(settings.TextsResPath);
  EXPECT_EQ(dialog.DirNameEd, res + "texts_res" + kDelim);

  // Cancelling the file dialog still regenerates the folder from the file.
  dialog.FileNameEd = res + "textslmp.res";
  dialog.DirNameEd = root + "elsewhere" + kDelim;
  // Even when browsing is cancelled, the destination is rebuilt from whatever the file field
  // holds, so the typed "elsewhere" is lost.
  dialog.BrowseFileButClick();
  EXPECT_EQ(dialog.DirNameEd, res + "textslmp_res" + kDelim);
  dialog.FileNameEd = settings.TextsResPath;
  dialog.GnrNamButClick();
  const std::string folder = res + "texts_res" + kDelim;
  EXPECT_EQ(dialog.DirNameEd, folder);

  WriteAll(folder + "stale.txt", "stale");
  dialog.ReWriteCB = true;
  // ReWriteCB clears the folder first, so stale.txt is gone and only the archive's file remains.
  EXPECT_TRUE(dialog.OkButClick());
  EXPECT_EQ(FilesUnder(folder), (std::map<std::string, std::string>{{"a.txt", "alpha"}}));

  // A destination that cannot be made closes the dialog with Cancel.
  WriteAll(root + "blocker", "file");
  // The parent is a file, so the destination cannot be created. OkButClick returns false after
  // showing kNoDestination.
  dialog.DirNameEd = root + "blocker" + kDelim + "sub" + kDelim;
  prompts.Reset();
  EXPECT_FALSE(dialog.OkButClick());
  EXPECT_THAT(prompts.Texts(), ElementsAre(resbuild_messages::kNoDestination));
}

}  // namespace
}  // namespace didevu
