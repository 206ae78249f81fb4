// The section editor window as a user edits: the title marks an edited
// record, closing asks before edits are lost, the keyboard reaches every
// button, and cell edits undo and redo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "QtTestApp.h"
#include "editors/EditorWindows.h"
#include "editors/sections/Sections.h"
#include "editors/ui/SectionEditorForm.h"
#include "editors/ui/ValuesEd.h"

namespace didevu {
namespace {

using test::F;
using test::I;
using test::Z;
using testing::Settle;

std::string Phase(double opacity, std::int32_t life) {
  return test::Element(1, F(opacity)) + test::Element(2, I(life)) + test::Element(3, I(15));
}
std::string Print(const std::string& mask, std::int32_t life = 150) {
  return test::Record({Z(mask), Phase(0.5, life), Phase(1, 15)});
}

class EditingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    tree.PutRecord("prints", 1, 1, Print("one"));
    tree.PutRecord("prints", 1, 2, Print("two"));
    form = new TSectionEditorForm(*FindEditorWindow("TSinglPrintsDbR1F"), sections::kBloodPrints,
                                  tree.settings, prompts, dialogs);
    form->show();
    Settle();
    form->FilesBox->setCurrentIndex(0);
    emit form->FilesBox->activated(0);
    Settle();
    caption = QString::fromStdString(form->Logic().Caption());
  }
  void TearDown() override {
    prompts.answers = {Answer::No};
    if (form) form->close();
    Settle();
  }

  // Types into a value cell and presses Return, as a user does.
  void Type(int row, const QString& text) {
    const QModelIndex index = form->ValuesEd->model()->index(row - 1, 1);
    form->ValuesEd->setCurrentIndex(index);
    form->ValuesEd->edit(index);
    auto* line = qobject_cast<QLineEdit*>(form->ValuesEd->indexWidget(index));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    Settle();
  }
  QString Cell(int row) const { return form->ValuesEd->model()->index(row - 1, 1).data().toString(); }

  test::TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  QPointer<TSectionEditorForm> form;
  QString caption;
};

TEST_F(EditingWindow, TheTitleMarksAnEditedRecordUntilItIsSaved) {
  EXPECT_EQ(form->windowTitle(), caption);
  Type(3, "7");
  EXPECT_EQ(form->windowTitle(), "*" + caption);
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 1), 2), Phase(0.5, 105));
}

TEST_F(EditingWindow, ClosingAnEditedRecordAsksFirst) {
  Type(3, "7");
  prompts.answers = {Answer::Cancel};
  EXPECT_FALSE(form->close());
  Settle();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kRecordChangedQuestion)});

  // Да saves, and says so as the Save button does.
  std::vector<std::string> status;
  form->Logic().onStatus = [&status](const std::string& text) { status.push_back(text); };
  prompts.answers = {Answer::Yes};
  EXPECT_TRUE(form->close());
  Settle();
  EXPECT_FALSE(form);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 1), 2), Phase(0.5, 105));
  EXPECT_EQ(status, std::vector<std::string>{"Сохранено: 0000001.zap"});
}

// The find, check and changes windows send the user to a record by loading
// the section afresh: an edited record is asked about first.
TEST_F(EditingWindow, BeingSentToAnotherRecordAsksFirst) {
  Type(3, "7");
  prompts.answers = {Answer::Cancel};
  form->ShowRecord(1, 2);
  Settle();
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kRecordChangedQuestion)});
  EXPECT_EQ(form->Logic().CurFile(), "0000001.zap");
  EXPECT_EQ(Cell(3), "7");

  prompts.Reset();
  prompts.answers = {Answer::No};
  form->ShowRecord(1, 2);
  Settle();
  EXPECT_EQ(form->Logic().CurFile(), "0000002.zap");
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), Print("one"));
  EXPECT_EQ(form->windowTitle(), caption);
}

// The table view writes record files: it opens only once an edited record
// is settled.
TEST_F(EditingWindow, OpeningTheTableAsksAboutAnEditedRecordFirst) {
  auto tables = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      n += w->isVisible() && w->inherits("didevu::TSectionTableForm") ? 1 : 0;
    return n;
  };
  Type(3, "7");
  prompts.answers = {Answer::Cancel};
  QTest::mouseClick(form->TableBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kRecordChangedQuestion)});
  EXPECT_EQ(tables(), 0);
  EXPECT_EQ(Cell(3), "7");

  prompts.Reset();
  prompts.answers = {Answer::Yes};
  QTest::mouseClick(form->TableBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(tables(), 1);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 1), 2), Phase(0.5, 105));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("didevu::TSectionTableForm")) w->close();
  Settle();
}

TEST_F(EditingWindow, KeysSaveCreateDeleteAndFindTheMaskBox) {
  form->activateWindow();
  QApplication::setActiveWindow(form);
  // Ctrl+S saves what is still being typed.
  const QModelIndex index = form->ValuesEd->model()->index(2, 1);
  form->ValuesEd->setCurrentIndex(index);
  form->ValuesEd->edit(index);
  auto* line = qobject_cast<QLineEdit*>(form->ValuesEd->indexWidget(index));
  ASSERT_NE(line, nullptr);
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, "7");
  QTest::keySequence(line, QKeySequence::Save);
  Settle();
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 1), 2), Phase(0.5, 105));
  EXPECT_EQ(form->windowTitle(), caption);

  // Ctrl+N asks for the new mask; cancelled, nothing is made.
  QTest::keySequence(form->ValuesEd, QKeySequence::New);
  Settle();
  EXPECT_EQ(dialogs.askedPrompts.size(), 1u);
  EXPECT_EQ(form->FilesBox->count(), 2);

  // Delete in the grid asks as the button does.
  prompts.answers = {Answer::No};
  form->ValuesEd->setFocus();
  QTest::keyClick(form->ValuesEd, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{std::string(kDeleteRecordQuestion)});
  prompts.answers = {Answer::Yes};
  QTest::keyClick(form->ValuesEd, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(form->FilesBox->count(), 1);

  QTest::keySequence(form->ValuesEd, QKeySequence::Find);
  EXPECT_TRUE(form->MaskiBox->hasFocus());
}

// Ctrl+Z undoes one finished cell edit at a time; Ctrl+Y and Ctrl+Shift+Z
// redo; the grid's context menu offers both; a save is the clean point.
TEST_F(EditingWindow, CellEditsUndoAndRedoByKeysAndTheContextMenu) {
  form->activateWindow();
  QApplication::setActiveWindow(form);
  const QString opacity = Cell(2);
  const QString life = Cell(3);
  Type(3, "7");
  Type(2, "0,25");
  EXPECT_EQ(form->windowTitle(), "*" + caption);

  const auto press = [this](QKeyCombination keys) {
    form->ValuesEd->setFocus();
    QTest::keyClick(form->ValuesEd, keys.key(), keys.keyboardModifiers());
    Settle();
  };
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(Cell(2), opacity);
  EXPECT_EQ(Cell(3), "7");
  EXPECT_EQ(form->ValuesEd->currentIndex().row(), 1) << "the restored row is selected";
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(Cell(3), life);
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_FALSE(form->UndoAction->isEnabled());
  press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(Cell(3), "7");
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  EXPECT_EQ(Cell(2), "0,25");
  EXPECT_FALSE(form->RedoAction->isEnabled());

  EXPECT_EQ(form->ValuesEd->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList entries;
  for (QAction* action : form->ValuesEd->actions()) entries << action->text();
  EXPECT_EQ(entries, (QStringList{"Отменить", "Вернуть"}));
  form->UndoAction->trigger();
  Settle();
  EXPECT_EQ(Cell(2), opacity);
  EXPECT_TRUE(form->RedoAction->isEnabled());

  // Saved with the life typed: undoing it marks the record again.
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 1), 2), Phase(0.5, 105));
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(Cell(3), life);
  EXPECT_EQ(form->windowTitle(), "*" + caption);

  // Another record starts with nothing to undo.
  prompts.answers = {Answer::No};
  form->FilesBox->setCurrentIndex(1);
  emit form->FilesBox->activated(1);
  Settle();
  EXPECT_EQ(form->Logic().CurFile(), "0000002.zap");
  EXPECT_FALSE(form->UndoAction->isEnabled());
  EXPECT_FALSE(form->RedoAction->isEnabled());
}

// A mask no record has marks the mask box and goes to the status hook.
TEST_F(EditingWindow, AMaskNoRecordHasMarksTheMaskBox) {
  std::vector<std::string> status;
  form->Logic().onStatus = [&](const std::string& text) { status.push_back(text); };
  form->MaskiBox->setFocus();
  form->MaskiBox->lineEdit()->selectAll();
  QTest::keyClicks(form->MaskiBox->lineEdit(), "tw");
  EXPECT_FALSE(form->MaskiBox->property("maskMissing").toBool());
  QTest::keyClicks(form->MaskiBox->lineEdit(), "x");
  EXPECT_TRUE(form->MaskiBox->property("maskMissing").toBool());
  EXPECT_FALSE(form->MaskiBox->styleSheet().isEmpty());
  EXPECT_EQ(status, std::vector<std::string>{"Нет записи с маской, содержащей «twx»"});
  QTest::keyClick(form->MaskiBox->lineEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(form->MaskiBox->property("maskMissing").toBool());
  EXPECT_EQ(status.back(), "");
}

}  // namespace
}  // namespace didevu
