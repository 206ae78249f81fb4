// The template dialogs' logic and the three small dialogs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "Fixture.h"
#include "editors/SmallDialogs.h"
#include "editors/Templates.h"
#include "support/AnIniFile.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Each test gets a fresh temporary tree whose template folder for section "items" number 2 holds
// two .zap templates and one .txt file. The listing must skip the .txt file.
class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tree.Templates("items", 2);
    test::WriteAll(folder / "sword_base.zap", "old");
    test::WriteAll(folder / "axe.zap", "axe");
    test::WriteAll(folder / "readme.txt", "not a template");
    // ShabFolder ends in kDelim, so the tests build template paths by appending a name and ".zap"
    // to it.
    state.ShabFolder = folder.string() + kDelim;
  }
  test::TempTree tree;
  std::filesystem::path folder;
  ScriptedPrompts prompts;
  TemplateDialogState state;
};

// TemplateFolderOf, given the program folder, must produce the same folder the tree created,
// trailing delimiter included. Listing a folder that does not exist yields an empty list rather
// than a failure.
TEST_F(TemplatesTest, FolderAndListing) {
  EXPECT_EQ(TemplateFolderOf(tree.settings.programFolder, "items", 2), state.ShabFolder);
  EXPECT_THAT(ListTemplates(state.ShabFolder), UnorderedElementsAre("sword_base", "axe"));
  EXPECT_TRUE(ListTemplates(state.ShabFolder + "missing" + kDelim).empty());
}

// With no name, both OK and Delete are off. Typing a listed name selects that list item and turns
// Delete on.
TEST_F(TemplatesTest, NamerOverwriteAndDelete) {
  TemplateNamer namer(state, prompts);
  namer.Show();
  EXPECT_FALSE(namer.OkEnabled());
  EXPECT_FALSE(namer.DelEnabled());

  namer.SetName("sword_base");
  EXPECT_TRUE(namer.DelEnabled());
  EXPECT_EQ(namer.Items()[namer.SelectedIndex()], "sword_base");
  // Each prompt shown takes the next scripted answer. Cancel on the overwrite question makes
  // OkClick return false, which keeps the namer open.
  prompts.answers = {Answer::Cancel};
  EXPECT_FALSE(namer.OkClick());  // stays open
  EXPECT_EQ(prompts.shown.back().text, kOverwriteQuestion);
  EXPECT_EQ(prompts.shown.back().buttons, Buttons::YesCancel);
  prompts.answers = {Answer::Yes};
  EXPECT_TRUE(namer.OkClick());
  EXPECT_EQ(state.ShabPath, state.ShabFolder + "sword_base.zap");

  // A name not in the list selects nothing (index -1), and OK accepts it without any question.
  namer.SetName("new_one");
  EXPECT_EQ(namer.SelectedIndex(), -1);
  EXPECT_FALSE(namer.DelEnabled());
  prompts.Reset();
  EXPECT_TRUE(namer.OkClick());
  EXPECT_TRUE(prompts.shown.empty());
  namer.SetName("");
  EXPECT_FALSE(namer.OkEnabled());

  // Item 0 is read back through Name() because ListTemplates gives no fixed order.
  namer.ClickItem(0);
  const std::string clicked = namer.Name();
  EXPECT_TRUE(namer.DelEnabled());
  // With the answer No the file stays; with Yes it is removed, the name is cleared and the list
  // drops from two items to one.
  prompts.answers = {Answer::No};
  namer.DelClick();
  EXPECT_TRUE(std::filesystem::exists(folder / (clicked + ".zap")));
  prompts.answers = {Answer::Yes};
  namer.DelClick();
  EXPECT_EQ(prompts.shown.back().text, kDeleteQuestion);
  EXPECT_FALSE(std::filesystem::exists(folder / (clicked + ".zap")));
  EXPECT_EQ(namer.Name(), "");
  EXPECT_EQ(namer.Items().size(), 1u);
}

// When a removal fails, the namer shows an Error prompt after the delete question and keeps the
// typed name.
TEST_F(TemplatesTest, AFailedDeleteIsReported) {
#ifdef _WIN32
  // Windows refuses to delete a file another program holds open.
  std::ifstream held(folder / "axe.zap");
  ASSERT_TRUE(held.is_open());
#else
  // The folder is made read-only; its owner's superuser could delete anyway.
  if (geteuid() == 0) GTEST_SKIP() << "a superuser deletes from a read-only folder";
  // Owner read and execute only: the folder's entries can be listed, but none can be unlinked.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
#endif
  TemplateNamer namer(state, prompts);
  namer.Show();
  namer.SetName("axe");
  prompts.answers = {Answer::Yes};
  namer.DelClick();
  // Full permissions come back before any ASSERT can return early, so the temporary tree can still
  // be removed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  // Prompt 0 is the delete question and prompt 1 is the error, whose text ends with the full path
  // of the file.
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1].icon, Icon::Error);
  EXPECT_EQ(prompts.shown[1].text, std::string(kTemplateNotDeletedMessage) + state.ShabFolder + "axe.zap");
  EXPECT_EQ(namer.Name(), "axe");
}

// Refused names include blank ones, path separators, "." and "..", a colon, device names (also
// with an extension), a trailing dot or space, a tab and the Japanese-script name. The Cyrillic
// name, a leading dot and an inner dot are accepted.
TEST_F(TemplatesTest, NamerRefusesNamesNoFileCanHave) {
  const std::string bad[] = {"  ", "a/b", "a\\b", "..", ".", "a:b", "con", "LPT1.txt", "x.", "x ",
                             "tab\tname", "名前"};
  for (const auto& name : bad) {
    EXPECT_TRUE(TemplateNameProblem(name).has_value()) << name;
    TemplateNamer namer(state, prompts);
    namer.Show();
    namer.SetName(name);
    // The prompts are reset after SetName, so only the prompts raised by OkClick are counted.
    // Exactly one Error prompt must appear, and the namer must stay open.
    prompts.Reset();
    EXPECT_FALSE(namer.OkClick()) << name;
    ASSERT_EQ(prompts.shown.size(), 1u) << name;
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  }
  for (const std::string good : {"sword base", "меч", ".hidden", "a.b"})
    EXPECT_FALSE(TemplateNameProblem(good).has_value()) << good;
}

// With no item clicked, OK is off and OkClick fails. After clicking item 1, ShabPath becomes the
// folder plus that item's name plus ".zap".
TEST_F(TemplatesTest, Chooser) {
  TemplateChooser chooser(state);
  chooser.Show();
  EXPECT_FALSE(chooser.OkEnabled());
  EXPECT_FALSE(chooser.OkClick());
  chooser.ClickItem(1);
  EXPECT_TRUE(chooser.OkEnabled());
  ASSERT_TRUE(chooser.OkClick());
  EXPECT_EQ(state.ShabPath, state.ShabFolder + chooser.Items()[1] + ".zap");
}

// OK and the Enter key both need non-empty text. EnterKey returns false on empty text, just as OK
// would.
TEST(SmallDialogs, TextAsker) {
  TextAsker asker;
  asker.Show("Введите значение поля Name для новой записи (маску):");
  EXPECT_FALSE(asker.OkEnabled());
  asker.SetText("abc");
  EXPECT_TRUE(asker.OkEnabled());
  asker.SetText("");
  EXPECT_FALSE(asker.OkEnabled());
  EXPECT_FALSE(asker.EnterKey());
  asker.SetText("mask");
  EXPECT_TRUE(asker.EnterKey());
  EXPECT_EQ(asker.Answer(), "mask");
}

TEST(SmallDialogs, ValueSelector) {
  ValueSelector selector;
  // Items are split at '\r', and the trailing '\r' adds no empty item. The index 1 preselects "b".
  selector.Show("a\rb\rc\r", 1);
  EXPECT_THAT(selector.Items(), ElementsAre("a", "b", "c"));
  EXPECT_EQ(selector.Text(), "b");
  selector.SetText("zz");
  // OkClick returns the typed text even when that text matches no item.
  EXPECT_EQ(selector.OkClick(), "zz");
  selector.Show("", 0);
  EXPECT_TRUE(selector.Items().empty());

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs(tree.settings, prompts);
  // A cancelled selection (nullopt) makes ChooseValue return the lone "\r". No item can equal it,
  // because items are split on that character.
  dialogs.selections = {std::nullopt};
  EXPECT_EQ(dialogs.ChooseValue("a\rb\rc\r", 1), "\r");
}

class RawValueTest : public ::testing::Test {
 protected:
  // DefalDir is read back from the ini file on disk, proving the folder was stored there and not
  // only in memory.
  std::string IniDefalDir() {
    TAnIniFile ini(prompts);
    ini.LoadFromFile(tree.settings.IniPath());
    return ini.ReadString("MainSettings", "DefalDir");
  }
  test::TempTree tree;
  ScriptedPrompts prompts;
  RawValueAsker asker{tree.settings, prompts};
  std::filesystem::path dir = tree.Root() / "values";
};

// A 4-byte value is shown as a byte count. The dialog starts in save mode.
TEST_F(RawValueTest, SavingWritesTheBytesAndRemembersTheFolder) {
  std::filesystem::create_directories(dir);
  asker.SetValue("\x01\x02\x03\x04", 4);
  EXPECT_EQ(asker.InfoText(), "Длина значения 4 байтов");
  EXPECT_TRUE(asker.SaveMode());
  prompts.chosenPaths = {std::nullopt};
  // Once a path is chosen, the bytes are written exactly and Loaded() stays false. DefalDir
  // becomes the file's folder plus kDelim, both in the settings and in the ini file.
  EXPECT_FALSE(asker.OkClick());  // the file dialog was cancelled: stays open
  prompts.chosenPaths = {(dir / "v.bin").string()};
  EXPECT_TRUE(asker.OkClick());
  EXPECT_FALSE(asker.Loaded());
  EXPECT_EQ(test::ReadAll(dir / "v.bin"), "\x01\x02\x03\x04");
  EXPECT_EQ(tree.settings.DefalDir, dir.string() + kDelim);
  EXPECT_EQ(IniDefalDir(), dir.string() + kDelim);

  // Loading that file back gives the same value without a question.
  asker.SetSaveMode(false);
  prompts.chosenPaths = {(dir / "v.bin").string()};
  prompts.Reset();
  EXPECT_TRUE(asker.OkClick());
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(asker.Loaded());
  EXPECT_EQ(asker.Value(), "\x01\x02\x03\x04");
}

// The chosen 10-byte file does not match the 8-byte value, so a Warning naming both lengths
// appears. The answer No keeps the old value and the dialog open, yet the folder is still saved.
TEST_F(RawValueTest, AnotherLengthIsAskedAndTheFolderKeptEvenAfterNo) {
  test::WriteAll(dir / "ten.bin", std::string(10, 'x'));
  asker.SetValue(std::string(8, '\0'), 8);
  asker.SetSaveMode(false);
  prompts.chosenPaths = {(dir / "ten.bin").string()};
  prompts.answers = {Answer::No};
  EXPECT_FALSE(asker.OkClick());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "ВНИМАНИЕ! Выбранный вами файл имеет длину 10 байт,\r а длина выбранного поля записи 8 "
            "байт. Всеравно хотите загрузить?");
  EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);
  EXPECT_EQ(asker.Value(), std::string(8, '\0'));
  EXPECT_EQ(IniDefalDir(), dir.string() + kDelim);

  prompts.chosenPaths = {(dir / "ten.bin").string()};
  prompts.answers = {Answer::Yes};
  // The answer Yes takes the file whole, so both the length and the value become those of the
  // file.
  EXPECT_TRUE(asker.OkClick());
  EXPECT_EQ(asker.Length(), 10u);
  EXPECT_EQ(asker.Value(), std::string(10, 'x'));
}

}  // namespace
}  // namespace didevu
