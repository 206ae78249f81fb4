/*
 * Checks the logic of the texts, base and resource-path options dialogs, and the version text
 * formatting. Each dialog gets a Settings object and a ScriptedPrompts. The tests drive it by
 * calling FormShow and its click or key handlers in the order a user would. Afterwards they check
 * the settings in memory and the settings file on disk. The fixture seeds that file with three
 * keys, so each test can see which keys a dialog rewrites in place, leaves alone or appends.
 */
#include "app/OptionsLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/VerInfoTxtFormat.h"
#include "core/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Base fixture: a temporary program folder with a seeded settings file and an existing DefalDir
// folder.
class OptionsTest : public ::testing::Test {
 protected:
  // The program folder is set first because IniPath is resolved from it. DefalDir is created so
  // that the choosers have an existing folder to fall back to.
  OptionsTest() {
    settings.programFolder = dir.Folder();
    settings.DefalDir = dir("last/");
    MakeFolders(settings.DefalDir);
    // The three seeded keys are the baseline: after a save they must still be in place, with new
    // keys appended after them.
    WriteFile(settings.IniPath(), "[MainSettings]\r\nVer=1\r\nTextsEdStart=old\r\nMfTop=4\r\n");
  }
  // Rereads the file on every call, so it shows what a dialog has written so far.
  std::string Ini() const { return ReadFile(settings.IniPath()); }

  TempFolder dir;
  Settings settings;
  ScriptedPrompts prompts;
};

// The two resource buttons put a derived folder into the field, and OK stores the typed folder
// with a delimiter added.
TEST_F(OptionsTest, TextsOptionsAddsTheDelimiterAndSavesOnlyTextsEdStart) {
  settings.TextsEdStart = "/start/";
  settings.TextsResPath = "/g/res/texts.res";
  settings.TextslmpResPath = "/g/res/textslmp.res";
  TextsOptions texts(settings, prompts);
  texts.FormShow();
  EXPECT_EQ(texts.PathEd, "/start/");
  // The resource path "/g/res/textslmp.res" becomes "/g/res/textslmp_res" with kDelim appended:
  // ".res" turns into "_res" and the delimiter is added.
  texts.TextslmpResButClick();
  EXPECT_EQ(texts.PathEd, std::string("/g/res/textslmp_res") + kDelim);
  texts.TextsResButClick();
  EXPECT_EQ(texts.PathEd, std::string("/g/res/texts_res") + kDelim);

  // The typed folder has no trailing delimiter; OK adds one before storing it.
  texts.PathEd = dir("typed");
  texts.OkButClick();
  EXPECT_EQ(settings.TextsEdStart, dir("typed/"));
  // Only the TextsEdStart line changes, in place; Ver and MfTop keep their lines and their order.
  EXPECT_EQ(Ini(), "[MainSettings]\r\nVer=1\r\nTextsEdStart=" + dir("typed/") + "\r\nMfTop=4\r\n");
}

TEST_F(OptionsTest, FolderChoosersOpenAtTheFieldOrDefalDirAndAddTheDelimiter) {
  std::string existing = dir("trees/");
  MakeFolders(existing);
  BaseOptions base(settings, prompts);
  base.FormShow();
  base.DbResIshEd = existing;
  base.DbLmpResIshEd = dir("missing/");
  // The scripted chooser answers the first call with a path and the second with nullopt, which
  // acts as a cancel.
  prompts.chosenPaths = {dir("chosen"), std::nullopt};

  base.Browse3ButClick();
  EXPECT_EQ(base.DbResIshEd, dir("chosen/"));
  base.Browse4ButClick();  // cancelled: the field stays
  EXPECT_EQ(base.DbLmpResIshEd, dir("missing/"));
  // Both folder buttons ask with the same title.
  EXPECT_THAT(prompts.chooserTitles,
              ::testing::ElementsAre("Выберите директорию", "Выберите директорию"));
  // An existing folder is used as the start, while a missing one falls back to DefalDir. The file
  // chooser keeps a path whose folder exists even though the file itself was never created.
  EXPECT_EQ(FolderChooserStart(existing, settings), existing);
  EXPECT_EQ(FolderChooserStart(dir("missing/"), settings), settings.DefalDir);
  EXPECT_EQ(FileChooserStart(existing + "db.res", settings), existing + "db.res");
  EXPECT_EQ(FileChooserStart(dir("missing/db.res"), settings), settings.DefalDir);
  EXPECT_EQ(settings.DefalDir, dir("last/"));  // choosers never move it here
}

TEST_F(OptionsTest, BaseOptionsSavesTheFourPathsAsTypedAndClosesTheEditors) {
  settings.DatabaseResPath = "/a.res";
  BaseOptions base(settings, prompts);
  int closed = 0;
  // Counts how often the dialog runs its close-all-editors hook.
  base.closeAllSectionEditors = [&] { ++closed; };

  base.FormShow();
  // While the form is shown MayClose is false; Cancel makes it true without running the hook.
  EXPECT_FALSE(base.MayClose());
  base.CancelButClick();
  EXPECT_TRUE(base.MayClose());
  EXPECT_EQ(closed, 0);

  base.FormShow();
  EXPECT_FALSE(base.MayClose());
  EXPECT_EQ(base.DbResEd, "/a.res");
  base.OkButClick();  // nothing changed: the editors close all the same
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(base.MayClose());

  base.FormShow();
  base.DbLmpResEd = "/b.res";
  base.DbResIshEd = "/tree";  // no delimiter added
  // Browse1 fills DbResEd from the chooser, replacing the "/a.res" loaded by FormShow.
  prompts.chosenPaths = {"/picked.res"};
  base.Browse1ButClick();
  base.OkButClick();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(settings.DatabaseResPath, "/picked.res");
  EXPECT_EQ(settings.DatabaseResIsh, "/tree");
  // The four keys are appended after the seeded lines in this order; DatabaselmpResIsh was never
  // set, so it is saved as an empty value.
  EXPECT_EQ(Ini(),
            "[MainSettings]\r\nVer=1\r\nTextsEdStart=old\r\nMfTop=4\r\n"
            "DatabaseResPath=/picked.res\r\nDatabaselmpResPath=/b.res\r\nDatabaseResIsh=/tree\r\n"
            "DatabaselmpResIsh=\r\n");
}

// Shows the resource-path dialog after three of its fourteen paths have been seeded, so FormShow
// lists those values.
class ResPathsTest : public OptionsTest {
 protected:
  ResPathsTest() {
    settings.AiinfoResPath = "/r/aiinfo.res";
    settings.DatabaseResPath = "/r/database.res";
    settings.TexturesResPath = "/r/textures.res";
    paths.FormShow();
  }
  ResPathsOptions paths{settings, prompts};
};

// Typing marks the field as edited: OK is disabled and Save is enabled until another name is
// picked.
TEST_F(ResPathsTest, TypingThenPickingAnotherNameDiscardsTheText) {
  EXPECT_EQ(paths.Selected(), 0);
  EXPECT_EQ(paths.FilePathEd, "/r/aiinfo.res");
  EXPECT_TRUE(paths.OkButEnabled());
  EXPECT_FALSE(paths.SavePathButEnabled());

  paths.FilePathEdChange("/typed.res");
  EXPECT_FALSE(paths.OkButEnabled());
  EXPECT_TRUE(paths.SavePathButEnabled());
  paths.FileNamesBoxClick(1);
  EXPECT_EQ(paths.FilePathEd, "/r/database.res");
  EXPECT_TRUE(paths.OkButEnabled());

  // The typed text was dropped, so OK stores the unchanged path.
  EXPECT_EQ(paths.OkButClick(), ResPathsOptions::Outcome::CloseOk);
  EXPECT_EQ(settings.AiinfoResPath, "/r/aiinfo.res");
}

// Index 13 is the last of the fourteen names, the textures archive.
TEST_F(ResPathsTest, EnterStoresTheTypedPathThenSecondEnterSavesAllFourteen) {
  paths.FileNamesBoxClick(13);
  paths.FilePathEdChange("/new/textures.res");
  // The first Enter only copies the text into the dialog's working list and keeps the dialog open.
  EXPECT_EQ(paths.EnterPressed(), ResPathsOptions::Outcome::Stay);
  EXPECT_EQ(paths.WorkingPath(13), "/new/textures.res");
  EXPECT_EQ(settings.TexturesResPath, "/r/textures.res");  // only OK stores
  EXPECT_EQ(paths.EnterPressed(), ResPathsOptions::Outcome::CloseOk);
  EXPECT_EQ(settings.TexturesResPath, "/new/textures.res");

  std::string ini = Ini();
  std::size_t last = 0;
  for (const char* key : {"AiinfoResPath", "DatabaseResPath", "DatabaselmpResPath",
                          "FiguresResPath", "GfxResPath", "MaterialsResPath", "MenusResPath",
                          "OutroResPath", "RedressResPath", "SfxResPath", "SpeechResPath",
                          "TextsResPath", "TextslmpResPath", "TexturesResPath"}) {
    // The leading "\r\n" makes each key match only at the start of a line, not as the tail of a
    // longer key.
    std::size_t at = ini.find(std::string("\r\n") + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key;  // in list order
    last = at;
  }
  EXPECT_NE(ini.find("TexturesResPath=/new/textures.res\r\n"), std::string::npos);
  // Keys outside the fourteen paths stay untouched.
  EXPECT_NE(ini.find("TextsEdStart=old\r\n"), std::string::npos);
}

// The first Esc only undoes the typing; the second closes the dialog without saving, so the file
// keeps its seeded text.
TEST_F(ResPathsTest, EscRevertsTheTypedTextThenCancels) {
  paths.FilePathEdChange("/typed.res");
  EXPECT_EQ(paths.EscPressed(), ResPathsOptions::Outcome::Stay);
  EXPECT_EQ(paths.FilePathEd, "/r/aiinfo.res");
  EXPECT_FALSE(paths.Edited());
  EXPECT_EQ(paths.EscPressed(), ResPathsOptions::Outcome::CloseCancel);
  EXPECT_EQ(settings.AiinfoResPath, "/r/aiinfo.res");
  EXPECT_EQ(Ini(), "[MainSettings]\r\nVer=1\r\nTextsEdStart=old\r\nMfTop=4\r\n");
}

TEST_F(ResPathsTest, BrowseMovesDefalDirOnlyToAnExistingFolder) {
  std::string existing = dir("arch/");
  MakeFolders(existing);
  // The second pick lies in a folder that was never created.
  prompts.chosenPaths = {existing + "x.res", dir("nowhere/y.res")};

  paths.BrowseButClick();
  EXPECT_EQ(paths.FilePathEd, existing + "x.res");
  EXPECT_TRUE(paths.Edited());
  EXPECT_EQ(settings.DefalDir, existing);
  // DefalDir is written to the file at once, not only when OK is pressed.
  EXPECT_NE(Ini().find("DefalDir=" + existing + "\r\n"), std::string::npos);

  paths.BrowseButClick();
  EXPECT_EQ(paths.FilePathEd, dir("nowhere/y.res"));
  // The pick still fills the field, but a folder that does not exist does not become DefalDir.
  EXPECT_EQ(settings.DefalDir, existing);
}

// The version text: default fields, the program's own version, and the stage suffix in four forms.
TEST(VerInfoTest, TextsOfTheVersionNumbers) {
  TVerInfoTxtFormat v;
  EXPECT_EQ(v.major, -1);
  EXPECT_EQ(v.candidate, -1);
  EXPECT_EQ(TVerInfoTxtFormat::Program().FullText(), "1.8.2, revision: 13.");

  // Each case lists the stage text in long, short and compact form.
  struct Case {
    int stage;
    const char *longText, *shortText, *compactText;
  };
  // Only stages 0, 1 and 3 have a text. The candidate number 2 shows only for stage 3.
  for (Case c : {Case{0, " Alpha", "a", "a"}, Case{1, " Beta", "b", "b"},
                 Case{3, " Release Candidat N 2", " RC2", "rc2"}, Case{2, "", "", ""},
                 Case{4, "", "", ""}, Case{-1, "", "", ""}}) {
    v.stage = c.stage;
    v.candidate = 2;
    // The second flag does not change the long form; for stage 3 it turns the short " RC2" into
    // the compact "rc2".
    EXPECT_EQ(v.StageText(true, false), c.longText) << c.stage;
    EXPECT_EQ(v.StageText(true, true), c.longText) << c.stage;
    EXPECT_EQ(v.StageText(false, false), c.shortText) << c.stage;
    EXPECT_EQ(v.StageText(false, true), c.compactText) << c.stage;
  }
  v = TVerInfoTxtFormat::Program();
  v.stage = 1;
  // A stage text goes between the version number and the revision.
  EXPECT_EQ(v.FullText(), "1.8.2 Beta, revision: 13.");
}

}  // namespace
}  // namespace didevu
