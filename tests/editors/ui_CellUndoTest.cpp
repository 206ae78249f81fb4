// The undo stack of a section editor's cell edits, driven without a window:
// one command per finished edit, whichever way the cell was set; a save is
// the clean point; a record loaded afresh starts with an empty stack.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "QtTestApp.h"
#include "editors/sections/SchemaRows.h"
#include "editors/ui/CellUndo.h"

namespace didevu {
namespace {

using test::I;
using test::Z;

constexpr RowSpec kRows[] = {
    schema::Row("Name", 1, Whole(), RowKind::Text),
    schema::Row("Count", 2, Whole(), RowKind::Int32),
    schema::ChoiceRow("Kind", 3, "1     ONE\r2     TWO"),
    schema::ButtonRow("Data", 4, Whole(), RowKind::Raw),
};
const SectionSchema kSchema{"Mini", "mini", 1, MaskRule::Unique, kRows, {}};

std::string Mini(const std::string& mask, std::int32_t count, const std::string& data = "\x01\x02") {
  return test::Record({Z(mask), I(count), I(1), data});
}

class CellUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    tree.PutRecord("mini", 1, 1, Mini("a", 0));
    tree.PutRecord("mini", 1, 2, Mini("b", 0));
    editor.GuardChanges = true;
    ASSERT_TRUE(editor.FormShow());
    editor.FilesBoxClick(0);
  }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  SectionEditor editor{kSchema, nullptr, tree.settings, prompts, dialogs};
  CellUndo undo{editor};
  QUndoStack& stack = undo.Stack();
};

TEST_F(CellUndoTest, SeveralCellsUndoAndRedoAroundASave) {
  // Successive texts of one cell are one edit; typing another cell ends it.
  editor.SetCell(2, "1");
  editor.SetCell(2, "12");
  editor.SetCell(1, "x");
  EXPECT_EQ(stack.count(), 1);
  editor.FinishCellEdit();
  editor.SetCell(2, "12");  // the same text again is no edit
  editor.FinishCellEdit();
  ASSERT_EQ(stack.count(), 2);

  int restored = 0;
  undo.onRestored = [&](int row) { restored = row; };
  undo.Undo();
  EXPECT_EQ(editor.Row(1).value, "a");
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(editor.CurrentRow(), 1);
  EXPECT_TRUE(editor.Modified());
  undo.Undo();
  EXPECT_EQ(editor.Row(2).value, "0");
  EXPECT_FALSE(editor.Modified());
  EXPECT_EQ(editor.Title(), "Mini");
  undo.Redo();
  undo.Redo();
  EXPECT_EQ(editor.Row(2).value, "12");
  EXPECT_EQ(editor.Row(1).value, "x");

  ASSERT_TRUE(editor.SaveButClick());
  EXPECT_TRUE(stack.isClean());
  editor.SetCell(2, "7");
  undo.Undo();  // ends the typing, then takes it back: the saved state again
  EXPECT_TRUE(stack.isClean());
  EXPECT_FALSE(editor.Modified());
  undo.Undo();  // beyond the save
  EXPECT_EQ(editor.Row(1).value, "a");
  EXPECT_EQ(editor.Title(), "*Mini");
  EXPECT_EQ(tree.RecordBytes("mini", 1, 1), Mini("x", 12));

  // Nothing typed after the last undo: a new edit drops what could be redone.
  editor.SetCell(2, "3");
  editor.FinishCellEdit();
  EXPECT_FALSE(stack.canRedo());
}

TEST_F(CellUndoTest, ChooserPicksAndDialogBytesUndoToo) {
  dialogs.selections = {ScriptedEditorDialogs::Selection{1, {}}};
  editor.SetCurrentRow(3);
  editor.ValuesEdEditButtonClick();
  EXPECT_EQ(editor.Row(3).value, "2     TWO");

  const std::filesystem::path file = tree.Root() / "data.bin";
  test::WriteAll(file, "\x05\x06\x07");
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {file.string()};
  editor.SetCurrentRow(4);
  editor.ValuesEdEditButtonClick();
  ASSERT_NE(editor.RawField(4), nullptr);
  EXPECT_EQ(*editor.RawField(4), "\x05\x06\x07");
  ASSERT_EQ(stack.count(), 2);

  undo.Undo();
  EXPECT_EQ(*editor.RawField(4), "\x01\x02");
  undo.Undo();
  EXPECT_EQ(editor.Row(3).value, "1     ONE");
  EXPECT_FALSE(editor.Modified());
  undo.Redo();
  undo.Redo();
  ASSERT_TRUE(editor.SaveButClick());
  EXPECT_EQ(tree.RecordBytes("mini", 1, 1), test::Record({Z("a"), I(0), I(2), "\x05\x06\x07"}));
}

TEST_F(CellUndoTest, LoadingOrDiscardingEmptiesTheStack) {
  editor.SetCell(2, "5");
  editor.FinishCellEdit();
  editor.FilesBoxClick(1);  // saved under Yes, then record 2 loads
  EXPECT_EQ(stack.count(), 0);
  EXPECT_EQ(tree.RecordBytes("mini", 1, 1), Mini("a", 5));

  editor.SetCell(2, "6");
  prompts.answers = {Answer::No};
  EXPECT_TRUE(editor.MayClose());
  EXPECT_EQ(stack.count(), 0);
  EXPECT_EQ(editor.Row(2).value, "0");
}

}  // namespace
}  // namespace didevu
