// The check and changes windows: what they list, where a double-click
// sends the user, and the revert that reloads an open editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "QtTestApp.h"
#include "ReviewFixture.h"
#include "app/Settings.h"
#include "editors/EditorWindows.h"
#include "editors/ScriptedEditorDialogs.h"
#include "editors/ui/SectionEditorForm.h"
#include "review/ui/ChangesF.h"
#include "review/ui/CheckSourcesF.h"

namespace didevu::testing {
namespace {

class ReviewWindowsTest : public ReviewFixture {
 public:
  // Builds the QApplication before the base SetUp runs, so a widget can be made at any point after
  // it.
  void SetUp() override {
    EnsureQApplication();
    ReviewFixture::SetUp();
    // Points DatabaseResIsh at the fixture's sourceRoot, so an editor opened here reads the same
    // files that the windows list.
    settings.DatabaseResIsh = sourceRoot;
  }
  void TearDown() override {
    // editor_ is a QPointer, so data() is null if the window is already gone, and deleting null
    // does nothing; Settle is then called before the base teardown.
    delete editor_.data();
    Settle();
    ReviewFixture::TearDown();
  }
  // The frame's side: one editor window, made when first asked for.
  ToolWindows::EditorFinder Editors() {
    // Hands back the one existing editor whatever windowClass is asked for; it makes one only when
    // none is open and openIfClosed is set, and otherwise returns null.
    return [this](const std::string& windowClass, bool openIfClosed) -> QWidget* {
      if (!editor_ && openIfClosed) {
        const EditorWindowInfo* window = FindEditorWindow(windowClass);
        editor_ = new TSectionEditorForm(*window, *SchemaOf(*window), settings, prompts, dialogs);
        editor_->show();
        Settle();
      }
      // Null when no editor was made or it has since been destroyed.
      return editor_.data();
    };
  }

  Settings settings;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{settings, prompts};
  // Clears itself when the widget is destroyed, which TearDown and the assertions on it rely on.
  QPointer<TSectionEditorForm> editor_;
};

TEST_F(ReviewWindowsTest, ADoubleClickedProblemOpensItsEditorOnTheRecordAndRow) {
  // A price the row check refuses, in the third weapon.
  const std::string bytes = Read("items/2/0000003.zap");
  // The search starts at offset 10. The four bytes after the two-byte marker are replaced, and
  // substr(at + 6) keeps the rest, so the file keeps its size.
  const auto at = bytes.find(std::string("\x08\x08", 2), 10);
  ASSERT_NE(at, std::string::npos);
  Write("items/2/0000003.zap", bytes.substr(0, at + 2) + std::string("\x00\x00\x80\x7F", 4) +
                                   bytes.substr(at + 6));  // infinity
  // The check runs when the window is built: the grid is read straight after construction.
  TCheckSourcesF window(sourceRoot, DatabaseSet::Single, Editors());
  ASSERT_EQ(window.ProblemsGrid->rowCount(), 1);
  EXPECT_THAT(window.CountLab->text().toStdString(), ::testing::HasSubstr("items: 1"));
  // Column 2 holds the record number, 3 for file 0000003.
  EXPECT_EQ(window.ProblemsGrid->item(0, 2)->data(Qt::DisplayRole).toInt(), 3);

  window.ProblemsGridDoubleClick(0);
  ASSERT_TRUE(editor_);
  // FilesBoxIndex is 0-based, so record 3 is index 2.
  EXPECT_EQ(editor_->Logic().FilesBoxIndex(), 2);
  EXPECT_EQ(editor_->Logic().CurrentRow(), window.Result().problems[0].row);
  // The problem's row is 1-based and the grid's index is 0-based, hence the minus one.
  EXPECT_EQ(editor_->ValuesEd->currentIndex().row(), window.Result().problems[0].row - 1);
}

TEST_F(ReviewWindowsTest, ChangesShowTheEditHighlightedAndRevertReloadsTheOpenEditor) {
  const std::string original = Read("items/2/0000002.zap");
  Editors()("TSinglItemsIdbR2F", true);
  editor_->ShowRecord(1, 0);
  // Cell 8 is set with a decimal comma; it shows up below at RowsGrid index 7.
  editor_->Logic().SetCell(8, "99,5");
  ASSERT_TRUE(editor_->Logic().SaveButClick());

  // The window compares unpackFolder against sourceRoot, and the saved edit is the only
  // difference.
  TChangesF window(unpackFolder, sourceRoot, DatabaseSet::Single, prompts, Editors());
  ASSERT_EQ(window.ChangesGrid->rowCount(), 1);
  window.ChangesGridClick(0);
  ASSERT_GE(window.RowsGrid->rowCount(), 8);
  // In row 7, column 2 holds the old value and column 3 the new one.
  EXPECT_EQ(window.RowsGrid->item(7, 2)->text().toStdString(), "120,0");
  EXPECT_EQ(window.RowsGrid->item(7, 3)->text().toStdString(), "99,5");
  EXPECT_NE(window.RowsGrid->item(7, 3)->background(), window.RowsGrid->item(6, 3)->background());
  ASSERT_TRUE(window.RevertBut->isEnabled());

  // Revert asks first, and the scripted Yes lets it go on.
  prompts.answers = {Answer::Yes};
  window.RevertButClick();
  EXPECT_EQ(Read("items/2/0000002.zap"), original);
  EXPECT_EQ(window.ChangesGrid->rowCount(), 0);
  // The open editor is reloaded from disk and stays on record index 1.
  EXPECT_EQ(editor_->Logic().Row(8).value, "120,0");
  EXPECT_EQ(editor_->Logic().FilesBoxIndex(), 1);
}

}  // namespace
}  // namespace didevu::testing
