/*
 * Checks the start-up sequence that creates, imports or upgrades DiDevu.ini in the program folder.
 * Each test builds a StartUp from Settings, ScriptedPrompts, a FakeRegistry and a screen size, and
 * runs it once. It then checks the file text, the settings in memory, the messages shown (in
 * order) and the registry state. Game keys in the registry supply the game folders; without them
 * everything points into a TempDm tree. An old program entry causes two yes/no questions, whose
 * answers decide import and deletion. An existing file is either upgraded by its Ver value or read
 * as it is.
 */
#include "app/StartUp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SectionEditorMenu.h"
#include "app/FakeRegistry.h"
#include "core/ScriptedPrompts.h"
#include "support/AnIniFile.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using testing::FakeRegistry;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A one-character string of the platform delimiter, for building expected paths.
const std::string kDelimText(1, kDelim);

// A path as the registry of this system holds it: with its delimiter.
std::string Native(std::string path) {
  // Turns every '/' into kDelim, so "/old/dm/" matches what an old entry would store on this
  // system.
  for (char& c : path)
    if (c == '/') c = kDelim;
  return path;
}

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() { settings.programFolder = dir.Folder(); }

  // Builds a new StartUp on each call, so only the settings, prompts, registry and file carry
  // state between runs.
  void Run(ScreenSize screen = {1024, 768}) {
    StartUp startUp(settings, prompts, registry, screen);
    startUp.Run();
  }
  std::string Ini() const { return ReadFile(dir("DiDevu.ini")); }

  TempFolder dir;
  Settings settings;
  ScriptedPrompts prompts;
  FakeRegistry registry;
};

TEST_F(StartUpTest, FirstStartWithoutGameWritesAllKeysInOrderAndMakesTempDm) {
  Run();

  const std::string pf = dir.Folder();
  // With no game found in the registry, the game, resource and CD paths all point at TempDm.
  const std::string dm = pf + "TempDm" + kDelimText;
  const std::string res = dm + "res" + kDelimText;
  const std::string bases = pf + "bases" + kDelimText;
  std::string expected = "[MainSettings]\r\n";
  auto line = [&](const std::string& key, const std::string& value) {
    expected += key + "=" + value + "\r\n";
  };
  line("Ver", "1");
  line("DmPath", dm);
  line("DmResPath", res);
  line("DmCdPath", dm);
  line("DefalDir", pf);
  // The expected sizes fit the 1024x768 screen minus 150 each way. Top and left fit the screen
  // height and width divided by 50, rounded down: 768/50 gives 15 and 1024/50 gives 20.
  line("MfHeight", "618");
  line("MfWidth", "874");
  line("MfTop", "15");
  line("MfLeft", "20");
  line("MfWstate", "3");
  // Each key is the archive name capitalised plus "ResPath": "databaselmp" gives
  // DatabaselmpResPath with value res + "databaselmp.res".
  for (const char* archive : {"aiinfo", "database", "databaselmp", "figures", "gfx", "materials",
                              "menus", "outro", "redress", "sfx", "speech", "texts", "textslmp",
                              "textures"}) {
    std::string key = std::string(archive) + "ResPath";
    key[0] = static_cast<char>(std::toupper(key[0]));
    line(key, res + archive + ".res");
  }
  line("DatabaseResIsh", bases + "database" + kDelimText);
  line("DatabaselmpResIsh", bases + "databaselmp" + kDelimText);
  line("TextsEdStart", res + "texts_res" + kDelimText);
  line("OptStandRes", "1");
  line("TxtEdDlgFiltList", kDefaultFilterList);
  line("TxtEdDlgActFilt", "1");
  line("TxtEdDlg1Click", "0");
  line("TxtEdDlgUseCritSiz", "1");
  line("TxtEdDlgCritSiz", "100000");
  line("TxtEdDlgWordWrap", "1");
  EXPECT_EQ(Ini(), expected);

  // The only message shown is the warning that no game was found.
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            (ScriptedPrompts::Shown{Icon::Warning, "Следов ДМ в реестре нифига не обнаружилось :(",
                                    "", Buttons::Ok}));
  EXPECT_TRUE(IsFolder(dm));
  EXPECT_TRUE(IsFolder(res));
  EXPECT_TRUE(IsFolder(bases));
  // The bases folder is created, but not the per-database folders inside it.
  EXPECT_FALSE(IsFolder(bases + "database"));

  // What was written is what is held in memory.
  for (const char* key : kSettingKeys)
    EXPECT_NE(expected.find(std::string(key) + "=" + settings.KeyText(key) + "\r\n"),
              std::string::npos)
        << key;
  // The derived folders use the "_res" suffix with a delimiter, in the same way as TextsEdStart.
  EXPECT_EQ(settings.DatabaseResFolder, res + "database_res" + kDelimText);
  EXPECT_EQ(settings.DatabaselmpResFolder, res + "databaselmp_res" + kDelimText);
  // Every section editor window, and TResursForm too, starts marked as closed.
  for (const auto& item : kSectionEditorMenu) EXPECT_TRUE(settings.IsClosed(item.windowClass));
  EXPECT_TRUE(settings.windowClosed.at("TResursForm"));
}

TEST_F(StartUpTest, DefaultFilterListHas28Pairs) {
  std::string list = kDefaultFilterList;
  int parts = 1;
  // The part count is the number of '|' plus one; 56 parts make 28 pattern/description pairs.
  for (char c : list) parts += c == '|';
  EXPECT_EQ(parts, 56);
  EXPECT_TRUE(list.starts_with("*|все что только можно :)|*.*|"));
  EXPECT_TRUE(list.ends_with("|*.res|резы|*.mq|МКУ-шки"));
}

TEST_F(StartUpTest, FirstStartTakesTheGameFoldersFromTheRegistry) {
  std::string game = dir("game/");
  // operator[] creates the game key with no values of its own.
  registry.currentUser[std::string(kGameKey)];
  auto& paths = registry.currentUser[std::string(kGamePathsKey)];
  paths.texts["WORK PATH"] = game;
  paths.texts["RESOURCES PATH"] = game + "data" + kDelimText;
  // The CD path is taken as stored, with its own delimiter.
  paths.texts["CD-ROM PATH"] = "D:\\";

  // The 1920x1080 results fit the same rule: 1920-150 gives 1770, 1080-150 gives 930, 1920/50
  // gives 38 and 1080/50 gives 21.
  Run({1920, 1080});

  EXPECT_THAT(prompts.shown,
              ElementsAre(ScriptedPrompts::Shown{Icon::Information, "ДМ найдены по пути..." + game,
                                                 "", Buttons::Ok}));
  EXPECT_EQ(settings.DmPath, game);
  EXPECT_EQ(settings.DmResPath, game + "data" + kDelimText);
  EXPECT_EQ(settings.DmCdPath, "D:\\");
  EXPECT_EQ(settings.SpeechResPath, game + "data" + kDelimText + "speech.res");
  EXPECT_EQ(settings.MfHeight, 930);
  EXPECT_EQ(settings.MfWidth, 1770);
  EXPECT_EQ(settings.MfTop, 21);
  EXPECT_EQ(settings.MfLeft, 38);
  // With the game found, no TempDm tree is made.
  EXPECT_FALSE(IsFolder(dir("TempDm")));
  // Every registry key opened during start-up was closed again.
  EXPECT_EQ(registry.openKeys, 0);
}

// The answers to the use and clean questions, and whether import and deletion are expected.
struct OldEntryCase {
  Answer use, clean;
  bool imported, deleted;
};

class OldEntryTest : public StartUpTest, public ::testing::WithParamInterface<OldEntryCase> {};

TEST_P(OldEntryTest, BothQuestionsAreAskedWhateverTheFirstAnswer) {
  const OldEntryCase c = GetParam();
  auto& old = registry.localMachine[std::string(kOldProgramKey)];
  old.texts["DMPath"] = Native("/old/dm/");
  old.texts["DMRezPath"] = Native("/old/dm/res/");
  old.texts["DefalDir"] = Native("/old/last/");
  old.texts["PathBasesIsh"] = Native("/old/bases/");
  // MfLeft is left out on purpose, to check that a missing value keeps the fresh one.
  old.integers = {{"MfHeight", 500}, {"MfWidth", 700}, {"MfTop", 5}, {"MfWstate", 1}};
  // Answers are used in the order the prompts appear.
  prompts.answers = {Answer::Ok, c.use, c.clean};  // the first answers the game warning

  Run();

  const std::string title(kAppTitle);
  EXPECT_THAT(
      prompts.shown,
      ElementsAre(
          ::testing::Field(&ScriptedPrompts::Shown::icon, Icon::Warning),
          ScriptedPrompts::Shown{Icon::Question,
                                 "Обнаружена старая запись в реестре. Использовать ее для создания "
                                 "*.ini-файла конфигурации?",
                                 title, Buttons::YesNo},
          ScriptedPrompts::Shown{Icon::Question,
                                 "Очистить реестр от записей старых версий программы?", title,
                                 Buttons::YesNo}));
  if (c.imported) {
    EXPECT_EQ(settings.DmPath, Native("/old/dm/"));
    EXPECT_EQ(settings.DmResPath, Native("/old/dm/res/"));
    EXPECT_EQ(settings.DmCdPath, dir("TempDm/"));  // kept from the game detection
    EXPECT_EQ(settings.DefalDir, Native("/old/last/"));
    EXPECT_EQ(settings.MfHeight, 500);
    EXPECT_EQ(settings.MfWidth, 700);
    EXPECT_EQ(settings.MfTop, 5);
    EXPECT_EQ(settings.MfLeft, 20);  // missing in the old entry: the fresh value stays
    EXPECT_EQ(settings.MfWstate, 1);
    // The single PathBasesIsh folder is split into the two database source folders.
    EXPECT_EQ(settings.DatabaseResIsh, Native("/old/bases/database") + kDelimText);
    EXPECT_EQ(settings.DatabaselmpResIsh, Native("/old/bases/databaselmp") + kDelimText);
    EXPECT_EQ(settings.TexturesResPath, Native("/old/dm/res/textures.res"));
    EXPECT_EQ(settings.TextsEdStart, Native("/old/dm/res/texts_res") + kDelimText);
  } else {
    EXPECT_EQ(settings.DmPath, dir("TempDm/"));
    EXPECT_EQ(settings.MfHeight, 618);
    EXPECT_EQ(settings.TextsEdStart, dir("TempDm/res/texts_res/"));
  }
  EXPECT_EQ(registry.deleted.size(), c.deleted ? 1u : 0u);
  EXPECT_EQ(registry.localMachine.count(std::string(kOldProgramKey)), c.deleted ? 0u : 1u);
  EXPECT_EQ(registry.openKeys, 0);
  // The file holds what memory holds.
  EXPECT_NE(Ini().find("DmPath=" + settings.DmPath + "\r\n"), std::string::npos);
}

// All four combinations of the two answers.
INSTANTIATE_TEST_SUITE_P(Answers, OldEntryTest,
                         ::testing::Values(OldEntryCase{Answer::Yes, Answer::Yes, true, true},
                                           OldEntryCase{Answer::Yes, Answer::No, true, false},
                                           OldEntryCase{Answer::No, Answer::Yes, false, true},
                                           OldEntryCase{Answer::No, Answer::No, false, false}));

TEST_F(StartUpTest, AnOldEntryThatCannotBeDeletedIsReported) {
  registry.localMachine[std::string(kOldProgramKey)].texts["DMPath"] = "/old/dm/";
  registry.deleteFails = true;
  // Import is declined and deletion accepted, but the fake registry refuses to delete.
  prompts.answers = {Answer::Ok, Answer::No, Answer::Yes};

  Run();

  // The messages are the game warning, the two questions and the failure warning.
  ASSERT_EQ(prompts.shown.size(), 4u);
  EXPECT_EQ(prompts.shown[3],
            (ScriptedPrompts::Shown{Icon::Warning,
                                    "Не удалось удалить из реестра запись старой версии программы "
                                    "(\\Software\\VaDadode).",
                                    std::string(kAppTitle), Buttons::Ok}));
  EXPECT_TRUE(IsFile(dir("DiDevu.ini")));  // start-up still ends with its settings file
}

// A settings file of an older program: the text editor keys hold
// non-default values so that overwriting them shows.
std::string OldFile(const std::string& ver) {
  // The leading comment line checks that an upgrade rewrites the file in place and keeps lines it
  // does not own.
  std::string text = "; kept\r\n[MainSettings]\r\n";
  // An empty version string leaves out the Ver key entirely.
  if (!ver.empty()) text += "Ver=" + ver + "\r\n";
  text +=
      "DmPath=/g/\r\nMfHeight=400\r\nMfWstate=1\r\nOptStandRes=0\r\nTxtEdDlgFiltList=*.txt|t\r\n"
      "TxtEdDlgActFilt=2\r\nTxtEdDlg1Click=1\r\nTxtEdDlgUseCritSiz=0\r\nTxtEdDlgCritSiz=5\r\n"
      "TxtEdDlgWordWrap=0\r\n";
  return text;
}

TEST_F(StartUpTest, Upgrade170SetsTheTextEditorKeysAndEndsAtVersion1) {
  WriteFile(dir("DiDevu.ini"), OldFile("1.7.0"));
  Run();

  EXPECT_THAT(prompts.shown, ElementsAre(ScriptedPrompts::Shown{
                                 Icon::Information, "DiDevu.ini обновлен до версии 1",
                                 "Информация", Buttons::Ok}));
  // Ver becomes 1 and the six text-editor keys are reset to their defaults; OptStandRes and the
  // other keys keep their old values.
  EXPECT_EQ(Ini(),
            "; kept\r\n[MainSettings]\r\nVer=1\r\nDmPath=/g/\r\nMfHeight=400\r\nMfWstate=1\r\n"
            "OptStandRes=0\r\nTxtEdDlgFiltList=" +
                std::string(kDefaultFilterList) +
                "\r\nTxtEdDlgActFilt=1\r\nTxtEdDlg1Click=0\r\nTxtEdDlgUseCritSiz=1\r\n"
                "TxtEdDlgCritSiz=100000\r\nTxtEdDlgWordWrap=1\r\n");
  EXPECT_EQ(settings.TxtEdDlgFiltList, kDefaultFilterList);
  EXPECT_EQ(settings.TxtEdDlgCritSiz, 100000);
  EXPECT_EQ(settings.MfHeight, 400);
  EXPECT_FALSE(settings.OptStandRes);
}

TEST_F(StartUpTest, Upgrade180ChangesOnlyVer) {
  WriteFile(dir("DiDevu.ini"), OldFile("1.8.0"));
  Run();

  EXPECT_THAT(prompts.Texts(), ElementsAre("DiDevu.ini обновлен до версии 1"));
  // Only the Ver line differs from the old file.
  std::string expected = OldFile("1");
  EXPECT_EQ(Ini(), expected);
  EXPECT_EQ(settings.TxtEdDlgFiltList, "*.txt|t");
  EXPECT_EQ(settings.TxtEdDlgActFilt, 2);
  EXPECT_TRUE(settings.TxtEdDlg1Click);
  EXPECT_FALSE(settings.TxtEdDlgWordWrap);
}

TEST_F(StartUpTest, CurrentOrUnknownVersionIsReadAsItIsAndNotWritten) {
  for (std::string ver : {"1", "2.0", ""}) {
    SCOPED_TRACE(ver);
    const std::string text = OldFile(ver);
    WriteFile(dir("DiDevu.ini"), text);
    // Prompts and settings are reset on every pass, so each version starts from the same state.
    prompts.Reset();
    settings = Settings{};
    settings.programFolder = dir.Folder();

    Run();

    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Ini(), text);
    EXPECT_EQ(settings.DmPath, "/g/");
    EXPECT_EQ(settings.MfHeight, 400);
    // MfWidth is missing from the file, so it reads as 0 instead of a start-up default.
    EXPECT_EQ(settings.MfWidth, 0);  // missing: 0
    EXPECT_EQ(settings.DmResPath, "");
    EXPECT_EQ(settings.TxtEdDlgCritSiz, 5);
    EXPECT_TRUE(registry.deleted.empty());
  }
}

TEST_F(StartUpTest, SaveKeysWritesOnlyTheNamedKeysIntoTheFileOnDisk) {
  // Another window wrote MfTop and a key of its own after start-up read the file.
  WriteFile(dir("DiDevu.ini"), "[MainSettings]\r\nVer=1\r\nMfTop=7\r\nOther=x\r\nMfLeft=1\r\n");
  settings.MfLeft = 99;
  settings.MfTop = 3;
  settings.OptStandRes = false;
  // SaveKeys rereads the file and writes only the named keys: MfTop stays 7 although memory holds
  // 3, Other is kept, and OptStandRes is appended.
  settings.SaveKeys({"MfLeft", "OptStandRes"}, prompts);

  EXPECT_EQ(Ini(),
            "[MainSettings]\r\nVer=1\r\nMfTop=7\r\nOther=x\r\nMfLeft=99\r\nOptStandRes=0\r\n");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST(SettingsTest, KeyTextFollowsTheKindOfTheKey) {
  Settings s;
  s.DmPath = "/x/";
  s.MfWstate = -2;
  s.TxtEdDlgWordWrap = false;
  EXPECT_EQ(s.KeyText("DmPath"), "/x/");
  EXPECT_EQ(s.KeyText("MfWstate"), "-2");
  EXPECT_EQ(s.KeyText("TxtEdDlgWordWrap"), "0");
  // OptStandRes is true by default, so it prints as "1"; an unknown key gives an empty text.
  EXPECT_EQ(s.KeyText("OptStandRes"), "1");
  EXPECT_EQ(s.KeyText("Nope"), "");
}

TEST(ProgramFolderTest, CutsAfterTheLastDelimiter) {
  const std::string d(1, kDelim);
  EXPECT_EQ(ProgramFolderOf(d + "opt" + d + "didevu" + d + "didevu"), d + "opt" + d + "didevu" + d);
  // A name with no delimiter yields an empty folder.
  EXPECT_EQ(ProgramFolderOf("didevu"), "");
}

}  // namespace
}  // namespace didevu
