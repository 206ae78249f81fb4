// The sound list editor in the program: a sound row's "..." in an acks
// window opens the dialog on the row's field through the registered
// windows; an edit remembered and confirmed with OK reaches the record file
// when the record is saved, and Cancel leaves the row as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "QtTestApp.h"
#include "core/Cp1251.h"
#include "core/Database.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"
#include "editors/ui/RegisterWindows.h"
#include "editors/ui/SectionEditorForm.h"
#include "editors/ui/ValuesEd.h"
#include "platform/QtText.h"
#include "sounds/RegisterWindows.h"
#include "sounds/SoundTestData.h"
#include "DialogKeys.h"
#include "sounds/ui/TASoundEditorForm.h"

namespace didevu {
namespace {

using testing::EnsureQApplication;
using testing::Settle;

class SoundRowInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQApplication();
    const std::string dbs = (tree.Root() / "dbs").string() + kDelim;
    ASSERT_TRUE(WriteDemoDatabases(dbs, false));
    ASSERT_TRUE(UnpackDatabase(dbs + "acks.db", tree.settings.DatabaseResIsh, prompts));
    ASSERT_TRUE(WriteDemoTemplates(tree.settings.programFolder));
    // As the program registers its modules: the editors, then the sounds.
    RegisterEditorsWindows(tools, context);
    RegisterSoundsWindows(tools, context);
    form = qobject_cast<TSectionEditorForm*>(tools.sectionEditors.at("TSinglAcksDbR3F")(nullptr));
    ASSERT_TRUE(form);
    form->show();
    Settle();
    form->FilesBox->setCurrentIndex(0);
    emit form->FilesBox->activated(0);
    Settle();
  }
  void TearDown() override {
    if (form) form->close();
    Settle();
  }

  // Clicks the "..." of grid row `row` and runs `act` on the sound list
  // editor once it is up.
  void OpenSoundList(int row, std::function<void(TASoundEditorForm&)> act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TASoundEditorForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      ran = true;
      act(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    auto* cell = qobject_cast<ButtonCell*>(
        form->ValuesEd->indexWidget(form->ValuesEd->model()->index(row - 1, 1)));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell->Button(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(ran);
  }
  QString Cell(int row) const { return form->ValuesEd->model()->index(row - 1, 1).data().toString(); }

  test::TempTree tree;
  ScriptedPrompts prompts;
  const TVerInfoTxtFormat version = TVerInfoTxtFormat::Program();
  AppContext context{tree.settings, prompts, NoProgress(), [](const std::string&) {}, [] {}, version};
  ToolWindows tools;
  QPointer<TSectionEditorForm> form;
};

TEST_F(SoundRowInWindow, AnEditConfirmedWithOkReachesTheSavedRecord) {
  const std::string before = tree.RecordBytes("acks", 3, 1);
  const std::string field = test::FieldOf(before, 2);
  ASSERT_EQ(DecodeSoundList(field).size(), 1u);
  const QString shown = Cell(2);
  OpenSoundList(2, [&](TASoundEditorForm& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Список звуков..."));
    EXPECT_EQ(d.MaskiBox->count(), 1);
    EXPECT_EQ(d.FilesBox->itemText(0), "1   " + Q(Cp1251ToUtf8(DecodeSoundList(field)[0].Text)));
    EXPECT_EQ(d.ValuesEd->item(3, 0)->text(), "Code");
    EXPECT_FALSE(d.UpBut->isEnabled());
    EXPECT_FALSE(d.DownBut->isEnabled());
    EXPECT_TRUE(d.ZashablonitBut->isEnabled());
    d.ValuesEd->item(2, 1)->setText(QString::fromUtf8("Новый текст"));
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("*Список звуков..."));
    QTest::mouseClick(d.SaveBut, Qt::LeftButton);
    EXPECT_EQ(d.FilesBox->itemText(0), QString::fromUtf8("1   Новый текст"));
    QTest::mouseClick(d.OkBut, Qt::LeftButton);
  });
  EXPECT_EQ(tree.RecordBytes("acks", 3, 1), before) << "nothing is written before Save";
  // The list the dialog gave is one edit of the row: it undoes and redoes.
  const QString edited = Cell(2);
  form->UndoAction->trigger();
  EXPECT_EQ(Cell(2), shown);
  form->RedoAction->trigger();
  EXPECT_EQ(Cell(2), edited);
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  const std::string saved = tree.RecordBytes("acks", 3, 1);
  auto sounds = DecodeSoundList(test::FieldOf(saved, 2));
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].Text, *Utf8ToCp1251("Новый текст"));
  EXPECT_EQ(test::FieldOf(saved, 3), test::FieldOf(before, 3));
}

// Cancel on an edited list asks first: Отмена stays, Нет drops the edits.
TEST_F(SoundRowInWindow, CancelLeavesTheRowAsItWas) {
  const QString shown = Cell(2);
  const std::string before = tree.RecordBytes("acks", 3, 1);
  OpenSoundList(2, [&](TASoundEditorForm& d) {
    prompts.answers = {Answer::Yes, Answer::Cancel, Answer::No};  // "Уверены???", then the guard twice
    QTest::mouseClick(d.DeleteBut, Qt::LeftButton);
    EXPECT_EQ(d.MaskiBox->count(), 0);
    QTest::mouseClick(d.CacelBut, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.CacelBut, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Уверены???", std::string(kRecordChangedQuestion),
                                                      std::string(kRecordChangedQuestion)));
  EXPECT_EQ(Cell(2), shown);
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(tree.RecordBytes("acks", 3, 1), before);
}

TEST_F(SoundRowInWindow, TheSoundListEditorHasADefaultButtonAndClosesOnEsc) {
  OpenSoundList(2, [](TASoundEditorForm& d) { testing::ExpectDefaultButtonAndEsc(d); });
}

}  // namespace
}  // namespace didevu
