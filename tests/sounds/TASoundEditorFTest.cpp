// The sound list editor's logic, driven as the dialog drives it: the lists
// and the grid follow the current sound, moves and deletes keep the
// selection on the right sound, checks refuse bad values with the exact
// message, and the result is the re-encoded list after OK and "NIL"
// otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sounds/SoundTestData.h"
#include "editors/ChangesGuard.h"
#include "editors/RowKinds.h"
#include "sounds/TASoundEditorF.h"

namespace didevu {
namespace {

using ::testing::ElementsAre;
using test::NumberedSounds;
using test::SoundElement;

// Open gives the editor its input and then calls FormShow, the order the dialog uses; the helpers
// read stored sounds and button states rather than the grid.
class SoundEditor : public ::testing::Test {
 protected:
  void Open(const std::string& bytes) {
    editor.SetInput(bytes);
    editor.FormShow();
  }
  // Codes comes from the stored sounds, not from the grid, so an unsaved grid edit never shows
  // here.
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const ASoundRec& s : editor.Sounds()) codes.push_back(s.Code);
    return codes;
  }
  // The array order (Zashablonit, Save, Delete, ToNumer, Up, Down) is the one every expected array
  // literal below follows.
  std::array<bool, 6> Buttons() const {
    return {editor.ZashablonitEnabled(), editor.SaveEnabled(), editor.DeleteEnabled(),
            editor.ToNumerEnabled(),     editor.UpEnabled(),   editor.DownEnabled()};
  }
  // Template files are <name>.zap in the template folder under the program folder, the same folder
  // the editor is built with.
  void PutTemplate(const std::string& name, const std::string& text) {
    test::WriteAll(std::filesystem::path(SoundTemplateFolder(tree.settings.programFolder)) /
                       (name + ".zap"),
                   text);
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  // Declared after the members it takes, so those are built first, since members are initialised
  // in declaration order.
  TASoundEditorF editor{tree.settings.programFolder, prompts, dialogs};
};

// With no sounds, nothing is selected (index -1) and all six buttons are off; OK gives back an
// empty field, not "NIL".
TEST_F(SoundEditor, AnEmptyFieldOpensEmptyWithEveryButtonOffAndOkGivesItBack) {
  Open("");
  EXPECT_TRUE(editor.MaskiBoxItems().empty());
  EXPECT_TRUE(editor.FilesBoxItems().empty());
  EXPECT_EQ(editor.ItemIndex(), -1);
  EXPECT_FALSE(editor.SoundLoaded());
  EXPECT_EQ(Buttons(), (std::array<bool, 6>{}));
  EXPECT_TRUE(editor.OkButClick());
  EXPECT_EQ(editor.FormClose(), "");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundEditor, OpeningShowsTheFirstSoundAndOkWithoutChangesGivesTheInputBack) {
  const std::string input = SoundElement("a.wav", 7, "\xC4\xE0", "one") +
                            SoundElement("b.wav", -1, std::string(200, 'x'), "two");
  Open(input);
  EXPECT_THAT(editor.MaskiBoxItems(), ElementsAre("one", "two"));
  // Each FilesBox entry is the 1-based position, three spaces, then the text.
  EXPECT_THAT(editor.FilesBoxItems(), ElementsAre("1   Да", "2   " + std::string(200, 'x')));
  EXPECT_EQ(editor.ItemIndex(), 0);
  EXPECT_EQ(editor.Value(1), "a.wav");
  EXPECT_EQ(editor.Value(2), "7");
  EXPECT_EQ(editor.Value(3), "Да");
  EXPECT_EQ(editor.Value(4), "one");
  // With the first sound shown, Up is off and Down is on; with the last sound shown, the reverse.
  EXPECT_EQ(Buttons(), (std::array<bool, 6>{true, true, true, true, false, true}));
  editor.FilesBoxClick(1);
  EXPECT_EQ(editor.Value(4), "two");
  EXPECT_EQ(Buttons(), (std::array<bool, 6>{true, true, true, true, true, false}));
  EXPECT_TRUE(editor.OkButClick());
  // An unchanged list comes back byte for byte, including the long length form of the 200-byte
  // text.
  EXPECT_EQ(editor.FormClose(), input);
}

TEST_F(SoundEditor, MovesSwapStoredSoundsAndTheSelectionFollowsTheMovedOne) {
  struct Case {
    const char* name;
    void (TASoundEditorF::*move)();
    const char* typed;  // the position typed for "..."
    std::vector<std::string> order;
    int selected;  // 0-based
  };
  const Case cases[] = {
      {"down", &TASoundEditorF::DownButClick, nullptr, {"c1", "c3", "c2"}, 2},
      {"up", &TASoundEditorF::UpButClick, nullptr, {"c2", "c1", "c3"}, 0},
      {"to 3", &TASoundEditorF::ToNumerButClick, "3", {"c1", "c3", "c2"}, 2},
      {"to 1", &TASoundEditorF::ToNumerButClick, "1", {"c2", "c1", "c3"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(NumberedSounds(3));
    editor.MaskiBoxClick(1);
    // The grid edit is dropped: after the move the grid is reloaded from the stored c2.
    editor.SetValue(4, "unsaved");  // lost: a move uses the stored values
    // Only ToNumer asks for a position; the typed text is queued for that dialog.
    if (c.typed) dialogs.texts = {std::string(c.typed)};
    (editor.*c.move)();
    // The selected c2 is swapped, never inserted: e.g. "to 3" swaps positions 2 and 3, giving c1,
    // c3, c2, with the selection following c2 to index 2.
    EXPECT_EQ(Codes(), c.order);
    EXPECT_EQ(editor.ItemIndex(), c.selected);
    EXPECT_EQ(editor.Value(4), "c2");
    EXPECT_EQ(editor.MaskiBoxItems(), c.order);
    // The entry is relabelled with its new position.
    EXPECT_EQ(editor.FilesBoxItems()[c.selected], std::to_string(c.selected + 1) + "   text 2");
  }
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SoundEditor, SwappingWithANumberRefusesTextsAndPositionsOutOfRangeUntilCancel) {
  Open(NumberedSounds(3));
  editor.MaskiBoxClick(1);
  // "два" is not a number, "2" is the sound's own position, and 0 and 4 are outside 1..3. Each one
  // is refused and asked again, and the fifth ask finds nothing queued.
  dialogs.texts = {std::string("два"), std::string("2"), std::string("0"), std::string("4")};
  editor.ToNumerButClick();
  EXPECT_THAT(dialogs.askedPrompts, ElementsAre(std::string(kSwapPrompt), std::string(kSwapPrompt),
                                                std::string(kSwapPrompt), std::string(kSwapPrompt),
                                                std::string(kSwapPrompt)));
  const std::string range = "Число должно быть в пределах от 1 до 3, и не должно быть равно 2.";
  ASSERT_EQ(prompts.shown.size(), 4u);
  EXPECT_EQ(prompts.shown[0], (ScriptedPrompts::Shown{Icon::Error, std::string(kNotANumberMessage),
                                                       "Не пишите бред!", Buttons::Ok}));
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(prompts.shown[i], (ScriptedPrompts::Shown{Icon::Error, range, "Ошибка!", Buttons::Ok}));
  // No swap happened: the order is unchanged.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"c1", "c2", "c3"}));
}

TEST_F(SoundEditor, DeletingSelectsTheSoundBeforeOrTheNewFirst) {
  struct Case {
    int index;  // 0-based, of three
    std::vector<std::string> left;
    int selected;
  };
  // Deleting the first sound selects the new first (index 0); deleting any other selects the sound
  // before it, e.g. index 2 leads to index 1.
  for (const Case& c : {Case{0, {"c2", "c3"}, 0}, Case{2, {"c1", "c2"}, 1}, Case{1, {"c1", "c3"}, 0}}) {
    SCOPED_TRACE(c.index);
    Open(NumberedSounds(3));
    editor.MaskiBoxClick(c.index);
    prompts.answers = {Answer::Yes};
    editor.DeleteButClick();
    EXPECT_EQ(Codes(), c.left);
    EXPECT_EQ(editor.ItemIndex(), c.selected);
    EXPECT_EQ(editor.Value(4), c.left[static_cast<std::size_t>(c.selected)]);
    // Later entries are renumbered, so the second entry always reads "2   text N".
    EXPECT_EQ(editor.FilesBoxItems()[1], "2   text " + c.left[1].substr(1));
  }
  EXPECT_EQ(prompts.shown.back(), (ScriptedPrompts::Shown{Icon::Question, "Уверены???",
                                                          "Типа вопрос...", Buttons::YesNo}));
}

// No keeps the sound. Yes on the only sound leaves an empty list, which OK returns as an empty
// field.
TEST_F(SoundEditor, NoKeepsTheSoundAndDeletingTheLastOneLeavesNothingSelected) {
  Open(NumberedSounds(1));
  prompts.answers = {Answer::No};
  editor.DeleteButClick();
  EXPECT_EQ(editor.Count(), 1);
  prompts.answers = {Answer::Yes};
  editor.DeleteButClick();
  EXPECT_EQ(editor.Count(), 0);
  EXPECT_EQ(editor.ItemIndex(), -1);
  EXPECT_EQ(Buttons(), (std::array<bool, 6>{}));
  EXPECT_EQ(editor.Value(1), "");
  EXPECT_TRUE(editor.OkButClick());
  EXPECT_EQ(editor.FormClose(), "");
}

TEST_F(SoundEditor, RememberingStoresTheGridAndUpdatesBothListEntries) {
  Open(NumberedSounds(2));
  editor.MaskiBoxClick(1);
  editor.SetValue(1, "новый.wav");
  editor.SetValue(2, "-12");
  editor.SetValue(3, "Привет");
  // Unlike creating, storing from the grid does not refuse a Code already used by another sound.
  editor.SetValue(4, "c1");  // a repeated Code is accepted when changed in the grid
  editor.SaveButClick();
  // Text typed in the grid is stored as CP1251 bytes, and both list entries are refreshed from it.
  EXPECT_EQ(editor.Sounds()[1], (ASoundRec{"\xED\xEE\xE2\xFB\xE9.wav", -12, "\xCF\xF0\xE8\xE2\xE5\xF2", "c1"}));
  EXPECT_THAT(editor.MaskiBoxItems(), ElementsAre("c1", "c1"));
  EXPECT_EQ(editor.FilesBoxItems()[1], "2   Привет");
  EXPECT_EQ(editor.ItemIndex(), 1);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_TRUE(editor.OkButClick());
  EXPECT_EQ(editor.FormClose(), SoundElement("f1.wav", 1, "text 1", "c1") +
                                    SoundElement("\xED\xEE\xE2\xFB\xE9.wav", -12,
                                                 "\xCF\xF0\xE8\xE2\xE5\xF2", "c1"));
}

TEST_F(SoundEditor, ABadValueIsRefusedWithItsRowSelectedAndNothingStored) {
  struct Case {
    int row;
    const char* value;
    std::string_view message;
  };
  // The int32 bounds are checked exactly: one past either end is refused, and so is an empty
  // number. Text outside CP1251 gets the code-page message, while the euro sign in the Code row
  // passes.
  const Case cases[] = {
      {2, "abc", "Выделенное поле имеет неправильный формат."},
      {2, "2147483648", "Выделенное поле имеет неправильный формат."},
      {2, "-2147483649", "Выделенное поле имеет неправильный формат."},
      {2, "", "Выделенное поле имеет неправильный формат."},
      {3, "日本", kCodePageMessage},
      {4, "€", ""},  // the euro sign is in CP1251: accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    prompts.Reset();
    Open(NumberedSounds(1));
    editor.SetValue(c.row, c.value);
    editor.SaveButClick();
    if (c.message.empty()) {
      EXPECT_TRUE(prompts.shown.empty());
      continue;
    }
    // Nothing is stored on refusal; the single beep, the selected bad row and the one error box
    // are the only effects.
    EXPECT_EQ(editor.Sounds()[0], DecodeSoundList(NumberedSounds(1))[0]);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(editor.SelectedRow(), c.row);
    EXPECT_THAT(prompts.shown, ElementsAre(ScriptedPrompts::Shown{Icon::Error, std::string(c.message),
                                                                  "Ошибка", Buttons::Ok}));
  }
}

TEST_F(SoundEditor, OkAfterAFailedCheckAsksAndGoesOnWithTheStoredValues) {
  Open(NumberedSounds(1));
  editor.SetValue(2, "x");
  // The first answer closes the error box and the second one answers "go on anyway?".
  prompts.answers = {Answer::Ok, Answer::No};  // the error box, then No
  // No keeps the dialog open: OkButClick reports false.
  EXPECT_FALSE(editor.OkButClick());
  EXPECT_EQ(prompts.shown.back(),
            (ScriptedPrompts::Shown{Icon::Warning,
                                    "Открытый сейчас элемент не был сохранен из-за ошибки. "
                                    "Всеравно продолжить?",
                                    "ВНИМАНИЕ!!!", Buttons::YesNo}));
  prompts.answers = {Answer::Ok, Answer::Yes};
  EXPECT_TRUE(editor.OkButClick());
  // Yes goes on with the stored values, so the bad grid value never reaches the result.
  EXPECT_EQ(editor.FormClose(), NumberedSounds(1));
}

TEST_F(SoundEditor, CancelGivesNilEvenAfterRememberedChanges) {
  Open(NumberedSounds(2));
  editor.SetValue(4, "changed");
  editor.SaveButClick();
  prompts.answers = {Answer::Yes};
  editor.DeleteButClick();
  // Cancel yields "NIL" however much was stored or deleted before it.
  editor.CacelButClick();
  EXPECT_EQ(editor.FormClose(), "NIL");
}

TEST_F(SoundEditor, CreatingAsksForAFreeCodeTakesATemplateAndSelectsTheNewLastSound) {
  PutTemplate("ok_base", "acks\\ok.wav\r\n42\r\n\xD5\xEE\xF0\xEE\xF8\xEE.\r\nunused\r\n");
  Open(NumberedSounds(2));
  // "c2" is taken, so it is refused and asked again with the refused text filled in; "новый" is
  // free.
  dialogs.texts = {std::string("c2"), std::string("новый")};
  dialogs.templateChoices = {std::string("ok_base")};
  editor.CreateButClick();
  EXPECT_THAT(dialogs.askedPrompts, ElementsAre(std::string(kNewCodePrompt), std::string(kNewCodePrompt)));
  EXPECT_THAT(prompts.Texts(), ElementsAre("ОШИБКА! Такая запись уже есть в базе! Введите уникальную маску!"));
  EXPECT_THAT(dialogs.askedTexts, ElementsAre("", "c2")) << "the refused code comes back";
  EXPECT_THAT(dialogs.templateFolders, ElementsAre(SoundTemplateFolder(tree.settings.programFolder)));
  ASSERT_EQ(editor.Count(), 3);
  // The file, number and text come from the template's first three lines; Code is the one typed,
  // not the template's fourth line. The sound is appended last and selected.
  EXPECT_EQ(editor.Sounds()[2], (ASoundRec{"acks\\ok.wav", 42, "\xD5\xEE\xF0\xEE\xF8\xEE.",
                                           "\xED\xEE\xE2\xFB\xE9"}));
  EXPECT_EQ(editor.ItemIndex(), 2);
  EXPECT_EQ(editor.Value(3), "Хорошо.");
  EXPECT_THAT(editor.MaskiBoxItems(), ElementsAre("c1", "c2", "новый"));

  // Cancel in either dialog changes nothing.
  dialogs.texts = {std::string("c9")};
  // The first call stops at the template dialog; the second finds no queued code, and neither adds
  // a sound.
  dialogs.templateChoices = {std::nullopt};
  editor.CreateButClick();
  editor.CreateButClick();
  EXPECT_EQ(editor.Count(), 3);
}

TEST_F(SoundEditor, ATemplateWithoutANumberInItsSecondLineIsRefused) {
  // The second line must parse as an int32: letters, a number too large and an empty line are all
  // refused, and no sound is added.
  for (const char* second : {"abc", "99999999999", ""}) {
    SCOPED_TRACE(second);
    prompts.Reset();
    PutTemplate("bad", std::string("f.wav\r\n") + second + "\r\ntext\r\ncode\r\n");
    Open(NumberedSounds(1));
    dialogs.texts = {std::string("new")};
    dialogs.templateChoices = {std::string("bad")};
    editor.CreateButClick();
    EXPECT_EQ(editor.Count(), 1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
    EXPECT_THAT(prompts.shown[0].text, ::testing::HasSubstr("во второй строке должно быть целое число"));
  }
}

TEST_F(SoundEditor, TheListGrowsPastAThousandSounds) {
  PutTemplate("t", "f\r\n1\r\nt\r\nc\r\n");
  Open(NumberedSounds(1000));
  dialogs.texts = {std::string("c1001")};
  dialogs.templateChoices = {std::string("t")};
  editor.CreateButClick();
  EXPECT_EQ(editor.Count(), 1001);
  // Positions keep counting past 1000 in the list labels.
  EXPECT_EQ(editor.FilesBoxItems().back(), "1001   t");
  EXPECT_TRUE(editor.OkButClick());
  EXPECT_EQ(DecodeSoundList(editor.FormClose()).size(), 1001u);
}

TEST_F(SoundEditor, SavingAsATemplateWritesTheStoredValuesAsFourLines) {
  Open(NumberedSounds(2));
  editor.MaskiBoxClick(1);
  editor.SetValue(3, "Ура");
  dialogs.templateNames = {std::string("mine")};
  // The typed text is remembered first: both the file and the list entry carry it.
  editor.ZashablonitButClick();
  const auto file = std::filesystem::path(SoundTemplateFolder(tree.settings.programFolder)) / "mine.zap";
  EXPECT_EQ(test::ReadAll(file), "f2.wav\r\n2\r\n\xD3\xF0\xE0\r\nc2\r\n");
  EXPECT_EQ(editor.FilesBoxItems()[1], "2   Ура");

  // A bad grid: asked first; No writes nothing, Yes writes the stored values.
  editor.SetValue(2, "bad");
  editor.SetValue(3, "lost");
  prompts.answers = {Answer::Ok, Answer::No};
  dialogs.templateNames = {std::string("second")};
  editor.ZashablonitButClick();
  EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "second.zap"));
  EXPECT_EQ(prompts.shown.back().text,
            "Открытый сейчас элемент не был сохранен из-за ошибки. Всеравно продолжить? (будет "
            "использован последний сохраненный вариант)");
  prompts.answers = {Answer::Ok, Answer::Yes};
  editor.ZashablonitButClick();
  // Yes writes the last stored values, so "lost" is absent and the file matches the first one.
  EXPECT_EQ(test::ReadAll(file.parent_path() / "second.zap"), "f2.wav\r\n2\r\n\xD3\xF0\xE0\r\nc2\r\n");
}

// Leaving the dialog other than by OK, with the list or the shown sound
// edited, asks first: Yes keeps the list as OK does, No drops it, Cancel
// stays with the edits.
TEST_F(SoundEditor, ClosingAnEditedListAsksUnderEachAnswer) {
  const std::string input = NumberedSounds(2);
  Open(input);
  EXPECT_FALSE(editor.Modified());
  // Unedited, MayClose returns true without asking, and the title has no star.
  EXPECT_TRUE(editor.MayClose());  // nothing to ask
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(editor.Title(), std::string(kSoundEditorCaption));

  struct Case {
    const char* name;
    void (*edit)(TASoundEditorF&);
    std::vector<std::string> keptCodes;  // after Yes
  };
  // Yes keeps even a typed edit that was never remembered, as the first case's "zz" shows.
  const Case edits[] = {
      {"typed, not remembered", [](TASoundEditorF& e) { e.SetValue(4, "zz"); }, {"zz", "c2"}},
      {"remembered", [](TASoundEditorF& e) { e.SetValue(4, "zz"); e.SaveButClick(); }, {"zz", "c2"}},
      {"moved", [](TASoundEditorF& e) { e.DownButClick(); }, {"c2", "c1"}},
  };
  for (const Case& c : edits) {
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      SCOPED_TRACE(std::string(c.name) + " / answer " + std::to_string(static_cast<int>(answer)));
      prompts.Reset();
      Open(input);
      c.edit(editor);
      ASSERT_TRUE(editor.Modified());
      // Any edit, whether typed, remembered or moved, marks the title with a leading "*".
      EXPECT_EQ(editor.Title(), "*" + std::string(kSoundEditorCaption));
      const std::vector<ASoundRec> shown = editor.Sounds();
      prompts.answers = {answer};
      const bool closes = editor.MayClose();
      ASSERT_EQ(prompts.shown.size(), 1u);
      EXPECT_EQ(prompts.shown[0], (ScriptedPrompts::Shown{Icon::Question, std::string(kRecordChangedQuestion),
                                                           "", Buttons::YesNoCancel}));
      EXPECT_EQ(closes, answer != Answer::Cancel);
      // Only Yes sets the result flag, and No gives kNoResult. Cancel returns false and leaves the
      // stored sounds as they were.
      EXPECT_EQ(editor.ResultFlag(), answer == Answer::Yes);
      if (answer == Answer::Yes) {
        std::vector<std::string> kept;
        for (const ASoundRec& sound : DecodeSoundList(editor.FormClose())) kept.push_back(sound.Code);
        EXPECT_EQ(kept, c.keptCodes);
      }
      if (answer == Answer::No) {
        EXPECT_EQ(editor.FormClose(), std::string(kNoResult));
      }
      if (answer == Answer::Cancel) {
        EXPECT_EQ(editor.Sounds(), shown);
      }
    }
  }
}

TEST_F(SoundEditor, ARefusedSoundUnderYesKeepsTheDialogOpen) {
  Open(NumberedSounds(2));
  // A non-number in the Unknown1 row makes the Yes path's check fail.
  editor.SetValue(2, "много");
  prompts.answers = {Answer::Yes};
  // The dialog stays open: the question is followed by the error, and the bad row is selected with
  // its text kept.
  EXPECT_FALSE(editor.MayClose());
  EXPECT_THAT(prompts.Texts(), ElementsAre(std::string(kRecordChangedQuestion), std::string(kGenericMessage)));
  EXPECT_EQ(editor.SelectedRow(), 2);
  EXPECT_FALSE(editor.ResultFlag());
  EXPECT_EQ(editor.Value(2), "много");
  // The stored value is still the original 1.
  EXPECT_EQ(editor.Sounds()[0].Unknown1, 1);
}

// With the guard on, what would reload the grid asks about the shown
// sound's edits first.
TEST_F(SoundEditor, LeavingAnEditedSoundAsksFirst) {
  // With the guard on, a selection change or a move first asks about grid edits. Cancel stays on
  // the sound with the edit kept.
  editor.GuardChanges = true;
  Open(NumberedSounds(3));
  editor.SetValue(4, "zz");
  prompts.answers = {Answer::Cancel};
  editor.MaskiBoxClick(1);
  EXPECT_EQ(editor.ItemIndex(), 0);
  EXPECT_EQ(editor.Value(4), "zz");

  prompts.answers = {Answer::Yes};
  // Yes stores "zz" into c1 and then moves it down to index 1.
  editor.DownButClick();  // remembered, then moved
  EXPECT_EQ(Codes(), (std::vector<std::string>{"c2", "zz", "c3"}));
  EXPECT_EQ(editor.ItemIndex(), 1);

  editor.SetValue(4, "yy");
  prompts.answers = {Answer::No};
  // No drops "yy" and the grid reloads the clicked sound's stored values.
  editor.MaskiBoxClick(2);
  EXPECT_EQ(editor.Value(4), "c3");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"c2", "zz", "c3"}));
  EXPECT_EQ(prompts.Texts().size(), 3u);
  // No grid edit means no question: the count of prompts stays at three.
  editor.MaskiBoxClick(0);  // nothing edited: nothing asked
  EXPECT_EQ(prompts.Texts().size(), 3u);
}

}  // namespace
}  // namespace didevu
