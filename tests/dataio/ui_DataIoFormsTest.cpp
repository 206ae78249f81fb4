// The table window and the editor's import button, offscreen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTableView>

#include "PrintsRecords.h"
#include "DialogKeys.h"
#include "QtTestApp.h"
#include "dataio/SectionFileActions.h"
#include "dataio/ui/FindForm.h"
#include "dataio/ui/ImportOptionsForm.h"
#include "dataio/ui/SectionTableForm.h"
#include "editors/RowKinds.h"
#include "editors/sections/Sections.h"

namespace didevu {
namespace {

using test::Phase;
using test::PrintRecord;

// A QApplication must exist before any widget is made.
class TableFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    tree.PutRecord("prints", 1, 1, PrintRecord("blood", Phase(0.5, 150, 30)));
    tree.PutRecord("prints", 1, 2, PrintRecord("mud", Phase(0.25, 0, 0)));
  }
  test::TempTree tree;
  ScriptedPrompts prompts;
};

TEST_F(TableFormTest, EditsSortsFiltersAndPastesThroughTheTable) {
  auto* form = new TSectionTableForm(sections::kBloodPrints, tree.Section("prints", 1).string() + "/",
                                     "Prints", prompts);
  form->show();
  SectionTableModel& model = form->Model();
  ASSERT_EQ(model.rowCount(), 2);
  // The vertical header shows each line's file name.
  EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "0000001.zap");

  int changed = 0;
  // Changed is counted so the test can check that only the accepted edit emits it.
  QObject::connect(form, &TSectionTableForm::Changed, [&] { ++changed; });
  // The refused edit leaves the cell showing 10.
  EXPECT_FALSE(model.setData(model.index(0, 2), "x", Qt::EditRole));
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kGenericMessage)));
  EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "10");
  // The shown 20 is stored as 300 in record 1's file.
  EXPECT_TRUE(model.setData(model.index(0, 2), "20", Qt::EditRole));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), PrintRecord("blood", Phase(0.5, 300, 30)));
  EXPECT_EQ(changed, 1);

  // Column 1 is opacity, so mud's 0,25 comes first.
  model.Sort(1);  // opacity 0,25 before 0,5
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "mud");
  form->TableEd->setCurrentIndex(model.index(0, 0));
  form->FilterEd->setText("BLO");
  // setText does not emit textEdited, so the signal is emitted by hand to apply the filter.
  emit form->FilterEd->textEdited("BLO");
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "blood");

  // The paste starts at the current cell, so 4 and 5 land in lifetime and fadeout, stored as 60
  // and 75.
  form->TableEd->setCurrentIndex(model.index(0, 2));
  QApplication::clipboard()->setText("4\t5\r\n");
  form->PasteClipboard();
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), PrintRecord("blood", Phase(0.5, 60, 75)));
  // Selecting columns 2 to 3 of the one remaining line and copying gives back the pasted text.
  form->TableEd->selectionModel()->select(QItemSelection(model.index(0, 2), model.index(0, 3)),
                                          QItemSelectionModel::ClearAndSelect);
  form->CopySelection();
  EXPECT_EQ(QApplication::clipboard()->text(), "4\t5\r\n");
  form->close();
  testing::Settle();
}

TEST_F(TableFormTest, ImportAsksWithTheChangesAndExportWritesTheChosenFile) {
  Settings settings = tree.settings;
  ScriptedEditorDialogs dialogs(settings, prompts);
  SectionEditor editor(sections::kBloodPrints, nullptr, settings, prompts, dialogs);
  ASSERT_TRUE(editor.FormShow());
  editor.FilesBoxClick(1);
  const std::string exported = (tree.Root() / "prints.csv").string();
  prompts.chosenPaths = {exported};
  ASSERT_TRUE(ExportSectionToFile(editor, prompts));
  std::string text = test::ReadAll(exported);
  // The mud line's trailing 0 is its lifetime; changing it to 3 is the only edit in the file.
  const std::string line = "mud,mud,\"0,25\",0";
  text.replace(text.find(line), line.size(), "mud,mud,\"0,25\",3");
  test::WriteAll(exported, text);

  prompts.chosenPaths = {exported};
  // Answering No refuses the import. The question lists each change and asks whether to write, and
  // the record stays as it was.
  prompts.answers = {Answer::No};
  EXPECT_FALSE(ImportSectionFromFile(editor, prompts));
  EXPECT_EQ(prompts.shown.back().text,
            "Будут изменены записи:\n0000002.zap mud (строка файла 3): Clear Weather Lifetime: 0 -> 3\n\nЗаписать?");
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), PrintRecord("mud", Phase(0.25, 0, 0)));
  prompts.chosenPaths = {exported};
  std::size_t written = 0;
  // written receives the number of records written, here 1.
  EXPECT_TRUE(ImportSectionFromFile(editor, prompts, {}, &written));
  EXPECT_EQ(written, 1u);
  // The shown 3 is stored as lifetime 45.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 2), PrintRecord("mud", Phase(0.25, 45, 0)));
  EXPECT_EQ(editor.Row(3).value, "3");  // the editor shows the record again, as written
}

TEST_F(TableFormTest, FindListsHitsAndADoubleClickAsksForTheRecordsEditor) {
  TFindForm form(tree.settings);
  QSignalSpy open(&form, &TFindForm::OpenRecord);
  form.QueryEd->setText("MUD");
  form.WholeCB->setChecked(true);
  // "MUD" matched whole, case ignored, finds only record 2's mask row.
  form.FindButClick();
  ASSERT_EQ(form.ResultsView->topLevelItemCount(), 1);
  EXPECT_EQ(form.ResultsView->topLevelItem(0)->text(1), "0000002.zap");
  // A double click emits OpenRecord with the editor's name, record 2 and row 1.
  emit form.ResultsView->itemDoubleClicked(form.ResultsView->topLevelItem(0), 0);
  ASSERT_EQ(open.count(), 1);
  EXPECT_EQ(open[0][0].toString(), "TSinglPrintsDbR1F");
  EXPECT_EQ(open[0][1].toInt(), 2);
  EXPECT_EQ(open[0][2].toInt(), 1);
}

TEST_F(TableFormTest, ImportAsksHowToMatchAndWhichTemplateMakesMissingRecords) {
  test::WriteAll(tree.Templates("prints", 1) / "base.zap", PrintRecord("base", Phase(1, 30, 15)));
  Settings settings = tree.settings;
  ScriptedEditorDialogs dialogs(settings, prompts);
  SectionEditor editor(sections::kBloodPrints, nullptr, settings, prompts, dialogs);
  ASSERT_TRUE(editor.FormShow());

  // Cancelled, the dialog gives nothing; left as it opens, it matches by
  // mask and refuses missing records.
  QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_FALSE(TImportOptionsForm::Ask(ImportTemplates(editor), nullptr));
  TImportOptionsForm form(ImportTemplates(editor));
  // The box holds two entries, an empty choice and "base", and by default no template is chosen.
  ASSERT_EQ(form.TemplateBox->count(), 2);
  EXPECT_EQ(form.Choices().by, MatchBy::Mask);
  EXPECT_EQ(form.Choices().templateName, "");
  testing::ExpectDefaultButtonAndEsc(form);

  // Inside the running dialog, this selects matching by number, picks the second entry ("base")
  // and presses OK.
  QTimer::singleShot(0, [] {
    auto* shown = qobject_cast<TImportOptionsForm*>(QApplication::activeModalWidget());
    shown->ByNumberRB->click();
    shown->TemplateBox->setCurrentIndex(1);
    shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const auto choices = TImportOptionsForm::Ask(ImportTemplates(editor), nullptr);
  ASSERT_TRUE(choices);
  EXPECT_EQ(choices->by, MatchBy::Number);
  EXPECT_EQ(choices->templateName, "base");

  const std::string file = (tree.Root() / "in.csv").string();
  test::WriteAll(file, "file,mask\r\n3,fresh\r\n");
  prompts.chosenPaths = {file};
  // Record 3 does not exist, so it is made from base with mask fresh and base's phase values.
  EXPECT_TRUE(ImportSectionFromFile(editor, prompts, *choices));
  EXPECT_EQ(tree.RecordBytes("prints", 1, 3), PrintRecord("fresh", Phase(1, 30, 15)));
}

}  // namespace
}  // namespace didevu
