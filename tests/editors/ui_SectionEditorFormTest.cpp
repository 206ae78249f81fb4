// The section editor window on the demo databases: every registered window
// opens without a word, lists its records, shows, saves, creates, deletes
// and sorts; typing into the
// grid and saving changes the record file exactly, and a refused value
// beeps, selects its row, shows the last failing message and writes
// nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <set>

#include "Fixture.h"
#include "QtTestApp.h"
#include "app/ToolWindows.h"
#include "core/Cp1251.h"
#include "core/Database.h"
#include "core/Element.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"
#include "editors/RowKinds.h"
#include "editors/sections/Sections.h"
#include "editors/ui/RegisterWindows.h"
#include "editors/ui/SectionEditorForm.h"
#include "editors/ui/ValuesEd.h"
#include "platform/QtText.h"

namespace didevu {
namespace {

using test::TempTree;

using testing::EnsureQApplication;
using testing::Settle;

// The demo databases of both sets unpacked into the tree's two source roots,
// and the demo templates in its program folder.
class DemoEditors : public ::testing::Test {
 protected:
  // The fixture builds a source tree for both database sets.
  void SetUp() override {
    EnsureQApplication();
    // Each set's demo databases are written to their own folder and every file is unpacked into
    // the matching source root: DatabaselmpResIsh for the multi set, DatabaseResIsh for the single
    // one. The demo templates then go in the program folder. Any prompt raised while unpacking
    // fails the setup.
    for (bool multi : {false, true}) {
      const std::string dbs = (tree.Root() / (multi ? "dbs_multi" : "dbs_single")).string() + kDelim;
      ASSERT_TRUE(WriteDemoDatabases(dbs, multi));
      for (const DemoFile& file : DemoDatabases(multi))
        ASSERT_TRUE(UnpackDatabase(dbs + file.name,
                                   multi ? tree.settings.DatabaselmpResIsh : tree.settings.DatabaseResIsh,
                                   prompts));
    }
    ASSERT_TRUE(WriteDemoTemplates(tree.settings.programFolder));
    ASSERT_THAT(prompts.Texts(), ::testing::IsEmpty());
  }

  // A window made by the factory the program registers, shown.
  QPointer<TSectionEditorForm> Open(std::string_view windowClass) {
    // Returns null when the class has no factory, or when the widget it makes is not a
    // TSectionEditorForm. Callers' ASSERT_TRUE(form) then reports the problem instead of crashing.
    auto it = tools.sectionEditors.find(std::string(windowClass));
    if (it == tools.sectionEditors.end()) return nullptr;
    QPointer<TSectionEditorForm> form = qobject_cast<TSectionEditorForm*>(it->second(nullptr));
    if (!form) return nullptr;
    form->show();
    Settle();
    return form;
  }

  void Register() {
    // The no-op deleter lends the fixture's dialogs to the factories. The fixture owns them and,
    // being declared before tools, destroys them after it.
    RegisterEditorsWindows(tools, tree.settings, prompts,
                           std::shared_ptr<EditorDialogs>(&dialogs, [](EditorDialogs*) {}));
  }

  // Rows are 1-based as in the schema; column 0 holds names, column 1 values.
  static QString Cell(TSectionEditorForm& form, int row, int column) {
    return form.ValuesEd->model()->index(row - 1, column).data().toString();
  }

  // Types text into a value cell through its cell editor, as a user does.
  static void Type(TSectionEditorForm& form, int row, const QString& text) {
    const QModelIndex index = form.ValuesEd->model()->index(row - 1, 1);
    form.ValuesEd->setCurrentIndex(index);
    form.ValuesEd->edit(index);
    QWidget* editor = form.ValuesEd->indexWidget(index);
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    // Button rows have a ButtonCell as their persistent editor, and its line edit takes the text.
    // No Return is pressed, so the Save click has to take the text still being edited.
    if (auto* cell = qobject_cast<ButtonCell*>(editor)) line = cell->Line();
    ASSERT_NE(line, nullptr) << "no cell editor in row " << row;
    line->selectAll();
    QTest::keyClicks(line, text);
  }

  // setCurrentIndex alone does not emit activated, which is the user's-choice signal the form
  // reacts to; so it is emitted here by hand.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
    Settle();
  }

  TempTree tree;
  ScriptedPrompts prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  ToolWindows tools;
};

TEST_F(DemoEditors, EveryWindowWithASchemaIsRegisteredAndTheOthersAreNot) {
  Register();
  // Every schema-backed window is expected and entries with an empty factory are ignored.
  // Comparing the two sets catches both missing and extra registrations.
  std::set<std::string> expected;
  for (const EditorWindowInfo& w : EditorWindows())
    if (SchemaOf(w)) expected.insert(std::string(w.windowClass));
  std::set<std::string> registered;
  for (const auto& [cls, factory] : tools.sectionEditors)
    if (factory) registered.insert(cls);
  EXPECT_EQ(registered, expected);
  // prints.db x3, levers.ldb, units.udb 1 to 4, items.idb 1 to 6, spells.sdb, perks.pdb, in
  // both sets, and the quests.qdb and acks.db sections of the single set, at least.
  for (const char* cls : {"TSinglPrintsDbR1F", "TPrintsDbR3F", "TLeversF", "TLmpLeversF",
                          "TSinglUnitsUdbR1F", "TUnitsUdbR2F", "TSinglItemsIdbR1F", "TItemsIdbR1F",
                          "TSinglItemsIdbR2F", "TItemsIdbR2F", "TSinglItemsIdbR3F", "TItemsIdbR3F",
                          "TSinglItemsIdbR4F", "TItemsIdbR4F", "TSinglItemsIdbR5F", "TItemsIdbR5F",
                          "TSinglItemsIdbR6F", "TItemsIdbR6F", "TSinglSpellsSdbR1F", "TSpellsSdbR2F",
                          "TSinglSpellsSdbR3F", "TSpellsSdbR4F", "TSinglSpellsSdbR5F",
                          "TSinglAcksDbR1F", "TSinglAcksDbR2F", "TSinglAcksDbR3F",
                          "TSinglUnitsUdbR3F", "TUnitsUdbR4F", "TSinglPerksPdbR1F", "TPerksPdbR2F",
                          "TSinglQuestsQdbR1F", "TSinglQuestsQdbR2F"})
    EXPECT_TRUE(registered.count(cls)) << cls;
}

TEST_F(DemoEditors, EveryRegisteredWindowOpensShowsSavesCreatesDeletesSortsAndCloses) {
  Register();
  ASSERT_FALSE(tools.sectionEditors.empty());
  for (const EditorWindowInfo& w : EditorWindows()) {
    const SectionSchema* schema = SchemaOf(w);
    if (!schema) continue;
    // SCOPED_TRACE names the window in each failure. Prompts are reset so each window's checks see
    // only its own messages.
    SCOPED_TRACE(std::string(w.windowClass));
    prompts.Reset();
    QPointer<TSectionEditorForm> form = Open(w.windowClass);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), Q(WindowCaption(w)));
    // Opening clears the window's closed mark in the settings, and closing sets it again (checked
    // at 1052).
    EXPECT_FALSE(tree.settings.IsClosed(w.windowClass));

    // Listed, nothing loaded yet.
    const int records = form->MaskiBox->count();
    // Every demo section has at least three records. The files list names them ZapNumber(i + 1) +
    // ".zap", such as 0000001.zap for the first.
    EXPECT_GE(records, 3);
    ASSERT_EQ(form->FilesBox->count(), records);
    for (int i = 0; i < records; ++i)
      EXPECT_EQ(form->FilesBox->itemText(i), Q(ZapNumber(i + 1) + ".zap"));
    // Until a record is picked, nothing is selected and Save, Delete and Template are off, while
    // Sort and Create stay on.
    EXPECT_EQ(form->MaskiBox->currentIndex(), -1);
    EXPECT_FALSE(form->SaveBut->isEnabled());
    EXPECT_FALSE(form->DeleteBut->isEnabled());
    EXPECT_FALSE(form->ZashablonitBut->isEnabled());
    EXPECT_TRUE(form->SortBut->isEnabled());
    EXPECT_TRUE(form->CreateBut->isEnabled());
    // The grid has one row per schema row, and the value cells start empty.
    ASSERT_EQ(form->ValuesEd->model()->rowCount(), static_cast<int>(schema->rows.size()));
    EXPECT_EQ(form->ValuesEd->model()->headerData(0, Qt::Horizontal).toString(),
              QString::fromUtf8("Имя поля"));
    EXPECT_EQ(form->ValuesEd->model()->headerData(1, Qt::Horizontal).toString(),
              QString::fromUtf8("Значение"));
    EXPECT_EQ(Cell(*form, 1, 1), QString());

    // Picking the second mask shows that record: both lists in step, names
    // read-only, row 1 the mask, buttons on the button rows.
    Pick(form->MaskiBox, 1);
    EXPECT_EQ(form->FilesBox->currentIndex(), 1);
    EXPECT_EQ(Cell(*form, 1, 1), form->MaskiBox->itemText(1));
    for (int r = 1; r <= static_cast<int>(schema->rows.size()); ++r) {
      const QModelIndex name = form->ValuesEd->model()->index(r - 1, 0);
      EXPECT_EQ(name.data().toString(), Q(schema->rows[r - 1].name));
      EXPECT_FALSE(name.flags() & Qt::ItemIsEditable);
      // A persistent editor is open exactly on the rows the schema marks as button rows.
      EXPECT_EQ(form->ValuesEd->isPersistentEditorOpen(form->ValuesEd->model()->index(r - 1, 1)),
                schema->rows[r - 1].button)
          << "row " << r;
    }
    EXPECT_TRUE(form->SaveBut->isEnabled());
    EXPECT_TRUE(form->DeleteBut->isEnabled());
    EXPECT_TRUE(form->ZashablonitBut->isEnabled());

    // The files list loads a record the same way.
    Pick(form->FilesBox, 0);
    EXPECT_EQ(form->MaskiBox->currentIndex(), 0);
    EXPECT_EQ(Cell(*form, 1, 1), form->MaskiBox->itemText(0));

    // Saving the record unchanged writes back the bytes it was read from.
    const SectionInfo& section = SectionOf(w);
    const std::string db(section.dbFolder);
    // The window's set decides which source root holds its record files.
    const bool multi = w.set == DatabaseSet::Multi;
    const std::string first = tree.RecordBytes(db, section.section, 1, multi);
    QTest::mouseClick(form->SaveBut, Qt::LeftButton);
    Settle();
    // Saving an unchanged record must reproduce its bytes exactly, a round trip of every row kind
    // in the section.
    EXPECT_EQ(tree.RecordBytes(db, section.section, 1, multi), first);

    EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
    EXPECT_EQ(prompts.beeps, 0);

    // A record made from the section's demo template is listed and shown;
    // deleting it and sorting leave the section's records.
    std::string templateName;
    // The loop keeps the stem of the last entry the directory listing yields; any of the section's
    // templates will do.
    for (const auto& entry : std::filesystem::directory_iterator(tree.Templates(db, section.section)))
      templateName = entry.path().stem().string();
    // The scripted dialogs answer the new-mask prompt and the template choice in that order.
    dialogs.texts = {"новая_запись"};
    dialogs.templateChoices = {templateName};
    QTest::mouseClick(form->CreateBut, Qt::LeftButton);
    Settle();
    ASSERT_EQ(form->FilesBox->count(), records + 1);
    EXPECT_EQ(form->FilesBox->currentIndex(), records);
    EXPECT_EQ(Cell(*form, 1, 1), QString::fromUtf8("новая_запись"));
    QTest::mouseClick(form->DeleteBut, Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->FilesBox->count(), records);
    QTest::mouseClick(form->SortBut, Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->FilesBox->count(), records);
    // Across create, delete and sort, the only prompt is the delete confirmation.
    EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Действительно хотите удалить эту запись?"));

    QString closedClass;
    // Closed carries the window class the form was opened for.
    QObject::connect(form, &TSectionEditorForm::Closed,
                     [&closedClass](const QString& cls) { closedClass = cls; });
    QTest::mouseClick(form->CloseBut, Qt::LeftButton);
    Settle();
    // The QPointer goes null because the window deletes itself on close.
    EXPECT_FALSE(form) << "the window frees itself when closed";
    EXPECT_EQ(closedClass, Q(w.windowClass));
    EXPECT_TRUE(tree.settings.IsClosed(w.windowClass));
  }
}

// The demo's S_Spells attaches fireball twice: each record is reached by its
// own place in either list, and the school chooser starts on the stored line.
TEST_F(DemoEditors, RepeatedPrototypesAreReachedByTheirPlaceAndChoosersStartOnTheirLine) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TSpellsSdbR3F");
  ASSERT_TRUE(form);
  ASSERT_EQ(form->MaskiBox->count(), 3);
  // Masks 0 and 2 are equal. Picking index 2 must load the third file, not the first file with
  // that mask, and row 4 tells the two records apart.
  ASSERT_EQ(form->MaskiBox->itemText(0), form->MaskiBox->itemText(2));
  Pick(form->MaskiBox, 2);
  EXPECT_EQ(form->FilesBox->currentIndex(), 2);
  EXPECT_EQ(Cell(*form, 4, 1), "3");
  Pick(form->FilesBox, 0);
  EXPECT_EQ(form->MaskiBox->currentIndex(), 0);
  EXPECT_EQ(Cell(*form, 4, 1), "1");
  form->close();

  form = Open("TSinglSpellsSdbR1F");
  ASSERT_TRUE(form);
  Pick(form->MaskiBox, 1);
  // The stored chooser line is shown whole, number and text.
  EXPECT_EQ(Cell(*form, 5, 1), "2     ASTRAL");
  auto* cell = qobject_cast<ButtonCell*>(form->ValuesEd->indexWidget(form->ValuesEd->model()->index(4, 1)));
  ASSERT_NE(cell, nullptr);
  form->ValuesEd->setCurrentIndex(form->ValuesEd->model()->index(4, 1));
  dialogs.selections = {ScriptedEditorDialogs::Selection{0, {}}};
  QTest::mouseClick(cell->Button(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(dialogs.chooseCalls.size(), 1u);
  // The chooser opens on index 2, where the stored line sits. The scripted selection 0 then writes
  // the first line.
  EXPECT_EQ(dialogs.chooseCalls[0].index, 2);
  EXPECT_EQ(Cell(*form, 5, 1), "0     ELEMENTAL");
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  form->close();
  Settle();
}

TEST_F(DemoEditors, AMissingSectionFolderIsReportedAndTheWindowCloses) {
  Register();
  // With the multi set's prints section 2 folder removed, the window reports an error once and
  // frees itself. It is marked closed in the settings.
  std::filesystem::remove_all(tree.Section("prints", 2, true));
  QPointer<TSectionEditorForm> form = Open("TPrintsDbR2F");
  Settle();
  EXPECT_FALSE(form);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_EQ(prompts.shown[0].text,
            "Проверьте наличие исходника! Отсутствует папка с исходником данного раздела!");
  EXPECT_TRUE(tree.settings.IsClosed("TPrintsDbR2F"));
}

// The content of the index-th element (1-based) of a list field.
std::string ElementContent(const std::string& field, int index) {
  ElementReader reader(field);
  Element e;
  for (int i = 1; reader.Next(e); ++i)
    if (i == index) return std::string(e.content);
  return "<missing>";
}

TEST_F(DemoEditors, TypingAValueAndSavingWritesItIntoTheRecordFile) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TSinglPrintsDbR1F");
  ASSERT_TRUE(form);
  Pick(form->FilesBox, 1);
  const std::string before = tree.RecordBytes("prints", 1, 2);
  ASSERT_FALSE(before.empty());

  // Row 3, "Clear Weather Lifetime": fifteen times the typed value.
  std::vector<std::string> status;
  form->Logic().onStatus = [&status](const std::string& text) { status.push_back(text); };
  // Row 3 typed as 7 is stored as 105, that is 7 × 15. Fields 1 and 3 and element 1 of field 2
  // keep their bytes, and the cell reads back 7.
  Type(*form, 3, "7");
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_THAT(status, ::testing::ElementsAre("Сохранено: 0000002.zap"));
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  EXPECT_EQ(prompts.beeps, 0);

  const std::string after = tree.RecordBytes("prints", 1, 2);
  ASSERT_NE(after, before);
  EXPECT_EQ(test::FieldOf(after, 1), test::FieldOf(before, 1));
  EXPECT_EQ(test::FieldOf(after, 3), test::FieldOf(before, 3));
  const std::string phase = test::FieldOf(after, 2);
  EXPECT_EQ(ElementContent(phase, 2), IntToBytes(105));
  EXPECT_EQ(ElementContent(phase, 1), ElementContent(test::FieldOf(before, 2), 1));
  EXPECT_EQ(Cell(*form, 3, 1), "7");

  // A new mask in row 1 renames the record in the mask list.
  Type(*form, 1, "mud_new");
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, 2), 1), test::Z("mud_new"));
  EXPECT_EQ(form->MaskiBox->itemText(1), "mud_new");
  EXPECT_EQ(form->MaskiBox->currentIndex(), 1);
  form->close();
  Settle();
}

TEST_F(DemoEditors, RefusedValuesBeepSelectTheLastRefusedRowAndWriteNothing) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TSinglPrintsDbR2F");
  ASSERT_TRUE(form);
  Pick(form->MaskiBox, 0);
  const std::string before = tree.RecordBytes("prints", 2, 1);
  const QString firstMask = form->MaskiBox->itemText(0);

  // Row 1 takes another record's mask, row 2 no float, row 9 no integer.
  Type(*form, 1, form->MaskiBox->itemText(2));
  Type(*form, 2, "abc");
  Type(*form, 9, "1,5");
  // The selection is moved to row 1's name cell first, so the later check proves the save itself
  // selected row 9.
  form->ValuesEd->setCurrentIndex(form->ValuesEd->model()->index(0, 0));
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();

  // There is one beep per refused row but only one message box, for row 9, the last refused row
  // checked, which is the row left selected. Nothing is written, and the mask list keeps its text.
  EXPECT_EQ(prompts.beeps, 3);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].icon, Icon::Error);
  EXPECT_EQ(prompts.shown[0].text, "Выделенное поле имеет неправильный формат.");
  EXPECT_EQ(form->ValuesEd->currentIndex(), form->ValuesEd->model()->index(8, 1));
  EXPECT_EQ(tree.RecordBytes("prints", 2, 1), before);
  EXPECT_EQ(form->MaskiBox->itemText(0), firstMask);

  // With only the mask wrong, the mask message comes and row 1 is selected.
  prompts.Reset();
  // "0,5" is accepted as a float with a comma decimal point; only the mask stays wrong.
  Type(*form, 2, "0,5");
  Type(*form, 9, "3");
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_EQ(prompts.beeps, 1);
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(
                                   "Неправильная маска - такая уже есть. Маска берется из выделенного поля."));
  EXPECT_EQ(form->ValuesEd->currentIndex(), form->ValuesEd->model()->index(0, 1));
  EXPECT_EQ(tree.RecordBytes("prints", 2, 1), before);
  form->close();
  Settle();
}

TEST_F(DemoEditors, DeletingAndSortingThroughTheButtonsRenumberTheFilesAndShowTheLists) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TSinglUnitsUdbR1F");
  ASSERT_TRUE(form);
  const int count = form->FilesBox->count();
  ASSERT_GE(count, 3);
  const QString third = form->MaskiBox->itemText(2);
  Pick(form->FilesBox, 1);
  // Record 2 of at least three is deleted and the files are renumbered. The former third record
  // moves to index 1 and is loaded.
  QTest::mouseClick(form->DeleteBut, Qt::LeftButton);
  Settle();
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre("Действительно хотите удалить эту запись?"));
  ASSERT_EQ(form->FilesBox->count(), count - 1);
  EXPECT_EQ(tree.Files("units", 1).size(), static_cast<std::size_t>(count - 1));
  EXPECT_EQ(form->FilesBox->currentIndex(), 1);
  EXPECT_EQ(form->MaskiBox->itemText(1), third);
  EXPECT_EQ(Cell(*form, 1, 1), third) << "the neighbour is loaded";

  // Sorting puts the records in the order of their masks, on disk and in
  // the lists, and loads none.
  const std::vector<RecordEntry> sorted = SectionEditor::SortEntriesByMask(form->Logic().RecordList());
  QTest::mouseClick(form->SortBut, Qt::LeftButton);
  Settle();
  ASSERT_EQ(form->MaskiBox->count(), count - 1);
  for (int i = 0; i < count - 1; ++i) {
    EXPECT_EQ(form->MaskiBox->itemText(i), Q(Cp1251ToUtf8(sorted[i].Mask)));
    // Field 1 on disk holds the mask nul-terminated in CP1251, while the list shows its UTF-8
    // form.
    EXPECT_EQ(test::FieldOf(tree.RecordBytes("units", 1, i + 1), 1), sorted[i].Mask + '\0');
  }
  EXPECT_EQ(form->MaskiBox->currentIndex(), -1);
  EXPECT_FALSE(form->SaveBut->isEnabled());
  // The one message is still the delete question from before; sorting adds none.
  EXPECT_EQ(prompts.shown.size(), 1u);
  form->close();
  Settle();
}

TEST_F(DemoEditors, TheLeverRowButtonLoadsAFileIntoTheRowAndSavingStoresItsBytes) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TLmpLeversF");
  ASSERT_TRUE(form);
  Pick(form->FilesBox, 0);
  const std::filesystem::path file = tree.Root() / "value.bin";
  test::WriteAll(file, IntToBytes(123456));
  dialogs.rawActions = {ScriptedEditorDialogs::RawAction::Load};
  prompts.chosenPaths = {file.string()};

  // Row 6 of the lever grid is a button row whose "..." button opens the raw value dialog with the
  // field length of 4.
  auto* cell = qobject_cast<ButtonCell*>(form->ValuesEd->indexWidget(form->ValuesEd->model()->index(5, 1)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Button()->text(), "...");
  QTest::mouseClick(cell->Button(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(dialogs.rawCalls.size(), 1u);
  EXPECT_EQ(dialogs.rawCalls[0].length, 4u);
  // The scripted Load reads the four bytes from the chosen file, and the cell shows them as the
  // integer 123456.
  EXPECT_EQ(Cell(*form, 6, 1), "123456");

  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  Settle();
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  // The bytes are saved as field 3 of the multi set's lever record 1.
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("levers", 1, 1, true), 3), IntToBytes(123456));
  form->close();
  Settle();
}

// The box of a failing check comes up with the failing row already
// selected and in view, not the row clicked before.
TEST(SectionEditorForm, TheFailingRowIsSelectedBeforeItsMessageShows) {
  EnsureQApplication();
  TempTree tree;
  tree.PutRecord("levers", 1, 1,
                 test::Record({test::Z("lever"), std::string(16, '\0'), test::I(3), test::F(1),
                               test::I(16), test::Z("m"), test::Z("s"),
                               std::string(24, ' ') + test::Z("")}));
  // Prompts that run a hook before recording each message. This captures the grid's state at the
  // moment the box would appear.
  struct SeeingPrompts : ScriptedPrompts {
    std::function<void()> onShow;
    Answer Show(Icon icon, const std::string& text, const std::string& caption,
                Buttons buttons) override {
      if (onShow) onShow();
      return ScriptedPrompts::Show(icon, text, caption, buttons);
    }
  } prompts;
  ScriptedEditorDialogs dialogs{tree.settings, prompts};
  auto* form = new TSectionEditorForm(*FindEditorWindow("TLeversF"), sections::kLevers,
                                      tree.settings, prompts, dialogs);
  form->resize(420, 160);  // too small to show row 11 without scrolling
  form->show();
  Settle();
  form->FilesBox->setCurrentIndex(0);
  emit form->FilesBox->activated(0);
  // Row 11 is given a value the save refuses. Row 2 is then made current, so the form has to move
  // the selection itself.
  form->ValuesEd->model()->setData(form->ValuesEd->model()->index(10, 1),
                                   QString(25, QLatin1Char('n')));
  form->ValuesEd->setCurrentIndex(form->ValuesEd->model()->index(1, 1));  // the row clicked last
  int selectedAtMessage = -1;
  bool visibleAtMessage = false;
  prompts.onShow = [&] {
    const QModelIndex current = form->ValuesEd->currentIndex();
    selectedAtMessage = current.row() + 1;
    // The row counts as in view when its visual rect meets the viewport rect.
    visibleAtMessage = form->ValuesEd->viewport()->rect().intersects(form->ValuesEd->visualRect(current));
  };
  QTest::mouseClick(form->SaveBut, Qt::LeftButton);
  EXPECT_EQ(selectedAtMessage, 11);
  EXPECT_TRUE(visibleAtMessage);
  ASSERT_EQ(prompts.shown.size(), 1u);
  form->close();
  Settle();
}

// A window opens showing every row when the screen has room for them,
// with rows of the font's height and a name column that fits every name.
TEST_F(DemoEditors, AnEditorOpensLargeEnoughForItsRowsWithCompactRows) {
  Register();
  QPointer<TSectionEditorForm> form = Open("TSinglPrintsDbR1F");
  ASSERT_TRUE(form);
  Pick(form->FilesBox, 1);
  const int rows = form->Logic().RowCount();
  const int rowHeight = form->ValuesEd->rowHeight(0);
  // Rows are at least the font's height and under 30 pixels.
  EXPECT_LT(rowHeight, 30);
  EXPECT_GE(rowHeight, form->ValuesEd->fontMetrics().height());
  const QRect last = form->ValuesEd->visualRect(form->ValuesEd->model()->index(rows - 1, 0));
  // The last row fits in the grid's viewport, so every row shows without scrolling.
  EXPECT_LE(last.bottom(), form->ValuesEd->viewport()->height()) << rows << " rows";
  int longest = 0;
  for (int r = 1; r <= rows; ++r)
    longest = std::max(longest, form->ValuesEd->fontMetrics().horizontalAdvance(Q(form->Logic().Row(r).name)));
  // Column 0 is at least as wide as the widest row name in the grid's font.
  EXPECT_GE(form->ValuesEd->columnWidth(0), longest);
  form->close();
  Settle();
}

}  // namespace
}  // namespace didevu
