// The real dialogs behind a section editor window, driven while they are
// up: creating a record (TAskFnForm, TCheckShablF), saving a template
// (TShablonimF), the raw value dialog (TUncAskF) and the value selector
// (TValueSelectorF); and the main window's menu items opening and closing
// the registered editors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "Fixture.h"
#include "DialogKeys.h"
#include "QtTestApp.h"
#include "app/ToolWindows.h"
#include "app/ui/MainForm.h"
#include "core/Database.h"
#include "core/Element.h"
#include "demo/Demo.h"
#include "editors/EditorWindows.h"
#include "editors/SectionEditor.h"
#include "editors/ui/QtEditorDialogs.h"
#include "editors/ui/RegisterWindows.h"
#include "editors/ui/SectionEditorForm.h"
#include "editors/ui/SmallDialogForms.h"
#include "editors/ui/TemplateDialogForms.h"

namespace didevu {
namespace {

using test::TempTree;

using testing::EnsureQApplication;
using testing::Settle;

// Steps run one at a time on the modal dialog that is up, as a user would
// act on it; a step that closes its dialog lets the next one wait for the
// next dialog. Steps left over when the test ends fail it.
class ModalScript {
 public:
  using Step = std::function<void(QWidget* dialog)>;
  // Every 5 ms the timer looks for the active modal widget. That includes dialogs started with
  // exec(), because their nested event loop still delivers the timeouts. A tick with no modal
  // widget up, or with no steps left, does nothing.
  ModalScript() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || steps_.empty()) return;
      // The step is moved out and popped before it runs. If the step starts a nested event loop in
      // which more ticks fire, those ticks see the remaining steps, not this one again.
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step(modal);
    });
    timer_.start();
  }
  // Scripts live in inner blocks, so this check runs as soon as the dialog call under test has
  // returned, not at the end of the test.
  ~ModalScript() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialog steps never ran"; }
  void Then(Step step) { steps_.push_back(std::move(step)); }

 private:
  QTimer timer_;
  std::deque<Step> steps_;
};

// Casts the modal widget to the dialog type the step expects. On a mismatch it fails the test and
// rejects the unexpected dialog so its exec() returns rather than hanging. Callers return when
// handed null.
template <typename T>
T* As(QWidget* dialog) {
  auto* d = qobject_cast<T*>(dialog);
  EXPECT_NE(d, nullptr) << "another dialog is up: " << dialog->metaObject()->className();
  if (!d) static_cast<QDialog*>(dialog)->reject();
  return d;
}

// Counts elements from 1 while reading the field. An index past the last element gives
// "<missing>", so a short field fails the comparison with a readable value. For example, index 2
// of a three-element field gives the second element's content.
std::string ElementContent(const std::string& field, int index) {
  ElementReader reader(field);
  Element e;
  for (int i = 1; reader.Next(e); ++i)
    if (i == index) return std::string(e.content);
  return "<missing>";
}

class EditorDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQApplication();
    // The demo databases go under the tree's dbs folder. Only prints.db is unpacked, into the
    // single set's source root, so only the prints windows have records to show here.
    const std::string dbs = (tree.Root() / "dbs").string() + kDelim;
    ASSERT_TRUE(WriteDemoDatabases(dbs));
    ASSERT_TRUE(UnpackDatabase(dbs + "prints.db", tree.settings.DatabaseResIsh, prompts));
    ASSERT_TRUE(WriteDemoTemplates(tree.settings.programFolder));
    // The no-op deleter lends the fixture's dialogs to the registration without handing over
    // ownership. Members are destroyed in reverse order, so tools goes before dialogs.
    RegisterEditorsWindows(tools, tree.settings, prompts,
                           std::shared_ptr<EditorDialogs>(&dialogs, [](EditorDialogs*) {}));
  }

  // Calls the factory registered for the class with a null parent; at() throws if the class was
  // never registered. The QPointer lets tests see the window go null once it frees itself.
  QPointer<TSectionEditorForm> Open(const char* windowClass) {
    QPointer<TSectionEditorForm> form =
        qobject_cast<TSectionEditorForm*>(tools.sectionEditors.at(windowClass)(nullptr));
    form->show();
    Settle();
    return form;
  }

  TempTree tree;
  ScriptedPrompts prompts;
  QtEditorDialogs dialogs{tree.settings, prompts};
  ToolWindows tools;
};

TEST_F(EditorDialogsTest, CreatingARecordAsksTheMaskAgainWhenTakenThenCopiesTheChosenTemplate) {
  QPointer<TSectionEditorForm> form = Open("TSinglPrintsDbR1F");
  ASSERT_TRUE(form);
  const int count = form->FilesBox->count();
  // The first listed mask already belongs to a record, so the first attempt at a new mask is
  // refused.
  const QString taken = form->MaskiBox->itemText(0);
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* d = As<TAskFnForm>(w);
      if (!d) return;
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8(kNewMaskPrompt.data()));
      EXPECT_EQ(d->Label1->text(), QString::fromUtf8(kNewMaskPrompt.data()));
      EXPECT_FALSE(d->OkButn->isEnabled());
      QTest::keyClicks(d->Edit1, taken);
      EXPECT_TRUE(d->OkButn->isEnabled());
      // Return with a taken mask makes the editor show the taken-mask message (checked after the
      // block) and ask again with the same dialog type.
      QTest::keyClick(d->Edit1, Qt::Key_Return);
    });
    script.Then([&](QWidget* w) {
      auto* d = As<TAskFnForm>(w);
      if (!d) return;
      // The refused mask comes back, selected, so typing replaces it.
      EXPECT_EQ(d->Edit1->text(), taken);
      EXPECT_EQ(d->Edit1->selectedText(), taken);
      EXPECT_TRUE(d->OkButn->isEnabled());
      // With the whole text selected, one Backspace empties the box.
      QTest::keyClick(d->Edit1, Qt::Key_Backspace);
      QTest::keyClick(d->Edit1, Qt::Key_Return);  // an empty box: nothing happens
      EXPECT_TRUE(d->isVisible());
      QTest::keyClicks(d->Edit1, "x");
      QTest::keyClick(d->Edit1, Qt::Key_Backspace);
      // Typing and erasing one character shows that OK follows whether the box has text, not
      // whether it was edited.
      EXPECT_FALSE(d->OkButn->isEnabled());
      QTest::keyClicks(d->Edit1, "fresh_mud");
      QTest::mouseClick(d->OkButn, Qt::LeftButton);
    });
    script.Then([&](QWidget* w) {
      auto* d = As<TCheckShablF>(w);
      if (!d) return;
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Выберите шаблон:"));
      EXPECT_FALSE(d->OkBut->isEnabled());
      ASSERT_GE(d->ShabList->count(), 1);
      QListWidgetItem* item = d->ShabList->item(0);
      // Clicking the centre of the first item's visual rect selects that item, and only a
      // selection enables OK.
      QTest::mouseClick(d->ShabList->viewport(), Qt::LeftButton, {},
                        d->ShabList->visualItemRect(item).center());
      EXPECT_TRUE(d->OkBut->isEnabled());
      QTest::mouseClick(d->OkBut, Qt::LeftButton);
    });
    QTest::mouseClick(form->CreateBut, Qt::LeftButton);
    Settle();
  }
  EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(std::string(kNewMaskTakenMessage)));
  // The new record is appended, so it takes index count in the files list. Its mask is both row 1
  // of the grid and the nul-terminated field 1 of file count+1.
  ASSERT_EQ(form->FilesBox->count(), count + 1);
  EXPECT_EQ(form->FilesBox->currentIndex(), count);
  EXPECT_EQ(form->MaskiBox->itemText(count), "fresh_mud");
  EXPECT_EQ(form->ValuesEd->model()->index(0, 1).data().toString(), "fresh_mud");
  EXPECT_EQ(test::FieldOf(tree.RecordBytes("prints", 1, count + 1), 1), test::Z("fresh_mud"));
  form->close();
  Settle();
}

TEST_F(EditorDialogsTest, ATemplateIsSavedUnderANewNameAfterAnOverwriteWasRefused) {
  QPointer<TSectionEditorForm> form = Open("TSinglPrintsDbR1F");
  ASSERT_TRUE(form);
  form->FilesBox->setCurrentIndex(0);
  emit form->FilesBox->activated(0);
  const std::string record = tree.RecordBytes("prints", 1, 1);
  // Row 3 of the prints grid is the lifetime set here through the model, as a finished cell edit
  // would set it.
  const QModelIndex lifetime = form->ValuesEd->model()->index(2, 1);
  form->ValuesEd->model()->setData(lifetime, "4");
  // Cancel is the answer to the overwrite question raised in the first step.
  prompts.answers = {Answer::Cancel};
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* d = As<TShablonimF>(w);
      if (!d) return;
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Куда сохранять шаблон?"));
      EXPECT_FALSE(d->OkBut->isEnabled());
      EXPECT_FALSE(d->DelBut->isEnabled());
      ASSERT_GE(d->ShabList->count(), 1);
      // Typing the name of an existing template selects that entry and enables Delete.
      QTest::keyClicks(d->ShabNamEd, d->ShabList->item(0)->text());
      EXPECT_EQ(d->ShabList->currentRow(), 0);
      EXPECT_TRUE(d->DelBut->isEnabled());
      QTest::mouseClick(d->OkBut, Qt::LeftButton);  // the overwrite question: Cancel
    });
    script.Then([&](QWidget* w) {
      auto* d = As<TShablonimF>(w);
      if (!d) return;
      // After clearing, a name not in the list leaves no entry selected, so Delete stays off while
      // OK comes on.
      d->ShabNamEd->clear();
      EXPECT_FALSE(d->OkBut->isEnabled());
      QTest::keyClicks(d->ShabNamEd, "mine");
      EXPECT_FALSE(d->DelBut->isEnabled());
      EXPECT_EQ(d->ShabList->selectedItems().size(), 0);
      QTest::mouseClick(d->OkBut, Qt::LeftButton);
    });
    QTest::mouseClick(form->ZashablonitBut, Qt::LeftButton);
    Settle();
  }
  EXPECT_THAT(prompts.Texts(),
              ::testing::ElementsAre("Шаблон с таким именем уже существует. Вы хотите его перезаписать?"));
  const std::string saved = test::ReadAll(tree.Templates("prints", 1) / "mine.zap");
  EXPECT_EQ(test::FieldOf(saved, 1), test::Z("mine"));
  // The lifetime typed as 4 is stored as 60, fifteen times the typed value, matching the 7 to 105
  // case in the section editor tests.
  EXPECT_EQ(ElementContent(test::FieldOf(saved, 2), 2), IntToBytes(60));
  // Only the template file is written; the record under edit keeps its bytes.
  EXPECT_EQ(tree.RecordBytes("prints", 1, 1), record) << "the source tree keeps the old values";
  form->close();
  Settle();
}

TEST_F(EditorDialogsTest, TheRawValueDialogAsksBeforeALengthItDoesNotExpectAndSavesExactly) {
  const std::filesystem::path longFile = tree.Root() / "in" / "ten.bin";
  test::WriteAll(longFile, "0123456789");
  // The same dialog object is used by every EditRawValue call, so its radio choice carries over
  // (checked at 388 and 419). A fresh one starts on Save.
  TUncAskF& d = dialogs.UncAskF();
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Что делать со значением?"));
  EXPECT_TRUE(d.SaveRB->isChecked());

  prompts.chosenPaths = {longFile.string()};
  // The file chooser hands back the ten-byte file, and No answers the length warning.
  prompts.answers = {Answer::No};
  std::optional<Bytes> result;
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* u = As<TUncAskF>(w);
      if (!u) return;
      EXPECT_EQ(u->InfoLab->text(), QString::fromUtf8("Длина значения 4 байтов"));
      u->LoadRB->setChecked(true);
      // Loading ten bytes into a four-byte field raises the warning; answering No leaves the
      // dialog up for another choice.
      QTest::mouseClick(u->OkBut, Qt::LeftButton);  // ten bytes for four: No
      EXPECT_TRUE(u->isVisible());
      QTest::mouseClick(u->CancelBut, Qt::LeftButton);
    });
    result = dialogs.EditRawValue(IntToBytes(7), 4);
  }
  EXPECT_FALSE(result);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);
  EXPECT_EQ(prompts.shown[0].text,
            "ВНИМАНИЕ! Выбранный вами файл имеет длину 10 байт,\r а длина выбранного поля записи 4 "
            "байт. Всеравно хотите загрузить?");
  // The folder of the chosen file is remembered with its trailing delimiter, even though the load
  // was refused.
  EXPECT_EQ(tree.settings.DefalDir, (tree.Root() / "in").string() + kDelim);

  // The load choice is kept; saving writes the value's bytes exactly.
  EXPECT_TRUE(d.LoadRB->isChecked());
  const std::filesystem::path out = tree.Root() / "out" / "four.bin";
  std::filesystem::create_directories(out.parent_path());
  prompts.chosenPaths = {out.string()};
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* u = As<TUncAskF>(w);
      if (!u) return;
      u->SaveRB->setChecked(true);
      QTest::mouseClick(u->OkBut, Qt::LeftButton);
    });
    // A save writes the current value to the chosen path and returns no new value.
    result = dialogs.EditRawValue(IntToBytes(7), 4);
  }
  EXPECT_FALSE(result) << "a save hands nothing back";
  EXPECT_EQ(test::ReadAll(out), IntToBytes(7));
}

// What the user chose with the keyboard, or before Cancel, counts.
TEST_F(EditorDialogsTest, KeyboardChoicesAndChoicesBeforeCancelCount) {
  // TUncAskF keeps the radio choice made before Cancel.
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* u = As<TUncAskF>(w);
      if (!u) return;
      u->LoadRB->setChecked(true);
      QTest::mouseClick(u->CancelBut, Qt::LeftButton);
    });
    // Cancel gives no value, whatever radio was chosen.
    EXPECT_FALSE(dialogs.EditRawValue(IntToBytes(7), 4));
  }
  EXPECT_TRUE(dialogs.UncAskF().LoadRB->isChecked());

  // TCheckShablF takes the template picked with the arrow keys.
  const std::string folder = (tree.Root() / "t").string() + kDelim;
  test::WriteAll(tree.Root() / "t" / "a.zap", "a");
  test::WriteAll(tree.Root() / "t" / "b.zap", "b");
  std::string expected;
  std::optional<std::string> chosen;
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* d = As<TCheckShablF>(w);
      if (!d) return;
      ASSERT_EQ(d->ShabList->count(), 2);
      // Item 0 is clicked first so the Down key has a current item to move from. The expected path
      // is built from item 1's text, whatever order the dialog lists the files in.
      QTest::mouseClick(d->ShabList->viewport(), Qt::LeftButton, {},
                        d->ShabList->visualItemRect(d->ShabList->item(0)).center());
      QTest::keyClick(d->ShabList, Qt::Key_Down);
      expected = folder + d->ShabList->item(1)->text().toStdString() + ".zap";
      EXPECT_TRUE(d->OkBut->isEnabled());
      QTest::mouseClick(d->OkBut, Qt::LeftButton);
    });
    // The chosen template comes back as the folder, the name and ".zap".
    chosen = dialogs.ChooseTemplate(folder);
  }
  EXPECT_EQ(chosen, expected);

  // Return in TShablonimF's name box presses OK.
  std::optional<std::string> named;
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* d = As<TShablonimF>(w);
      if (!d) return;
      // Return on an empty name box leaves the dialog up.
      QTest::keyClick(d->ShabNamEd, Qt::Key_Return);  // nothing typed: nothing happens
      EXPECT_TRUE(d->isVisible());
      QTest::keyClicks(d->ShabNamEd, "fresh");
      QTest::keyClick(d->ShabNamEd, Qt::Key_Return);
    });
    // The typed name comes back as a full path in the folder with ".zap" added.
    named = dialogs.NameTemplate(folder);
  }
  EXPECT_EQ(named, folder + "fresh.zap");
}

TEST_F(EditorDialogsTest, TheValueSelectorShowsTheGivenLineAndReturnsWhatWasTypedOrAReturnOnCancel) {
  // Lines are separated by \r, with one trailing. The index passed to ChooseValue is 0-based, so 1
  // starts on "b" and 2 on "c".
  const std::string items = "a\rb\rc\r";
  std::string result;
  {
    ModalScript script;
    script.Then([&](QWidget* w) {
      auto* s = As<TValueSelectorF>(w);
      if (!s) return;
      EXPECT_EQ(s->windowTitle(), QString::fromUtf8("Выберите нужное значение."));
      EXPECT_EQ(s->Selector->count(), 3);
      EXPECT_EQ(s->Selector->currentText(), "b");
      s->Selector->lineEdit()->selectAll();
      // Select-all and typing replace the shown text, and the typed text is returned though no
      // line holds it.
      QTest::keyClicks(s->Selector->lineEdit(), "zz");
      QTest::mouseClick(s->OkBut, Qt::LeftButton);
    });
    script.Then([&](QWidget* w) {
      auto* s = As<TValueSelectorF>(w);
      if (!s) return;
      EXPECT_EQ(s->Selector->currentText(), "c");
      QTest::mouseClick(s->CancelBut, Qt::LeftButton);
    });
    result = dialogs.ChooseValue(items, 1);
    EXPECT_EQ(result, "zz");
    result = dialogs.ChooseValue(items, 2);
    // Cancel returns a lone "\r" rather than the line that was shown.
    EXPECT_EQ(result, "\r");
  }
}

TEST_F(EditorDialogsTest, TheMainWindowsMenuItemsOpenAndCloseTheRegisteredEditors) {
  TMainForm main(tree.settings, prompts, tools, TVerInfoTxtFormat::Program());
  main.show();
  main.setGeometry(0, 0, 790, 590);
  Settle();
  // A menu item is enabled exactly when its window has a schema.
  for (const EditorWindowInfo& w : EditorWindows())
    EXPECT_EQ(main.Action(w.menuItem)->isEnabled(), SchemaOf(w) != nullptr) << w.menuItem;

  QAction* item = main.Action("PrintsMenu2");
  // Triggering an unchecked item checks it and opens its editor as the only MDI subwindow.
  item->trigger();
  Settle();
  EXPECT_TRUE(item->isChecked());
  QPointer<QWidget> window = main.SectionEditor("TSinglPrintsDbR2F");
  ASSERT_TRUE(window);
  EXPECT_EQ(main.MdiArea->subWindowList().size(), 1);
  EXPECT_GE(qobject_cast<TSectionEditorForm*>(window.data())->MaskiBox->count(), 3);
  {
    // It opens inside the frame's area, showing every row when they fit.
    auto* form = qobject_cast<TSectionEditorForm*>(window.data());
    // The subwindow frame's geometry is in the MDI area's coordinates, so its bottom is compared
    // with the viewport height.
    const QRect frame = window->parentWidget()->geometry();
    const QSize area = main.MdiArea->viewport()->size();
    EXPECT_LE(frame.bottom(), area.height());
    const int rows = form->Logic().RowCount();
    const QRect last = form->ValuesEd->visualRect(form->ValuesEd->model()->index(rows - 1, 0));
    // Either the last row lies within the grid's viewport, or the frame already fills the area's
    // height to within two pixels because there was no more room.
    EXPECT_TRUE(last.bottom() <= form->ValuesEd->viewport()->height() || frame.height() >= area.height() - 2)
        << rows << " rows; frame " << frame.height() << " of " << area.height() << "; grid shows "
        << form->ValuesEd->viewport()->height() << " for " << last.bottom();
  }

  item->trigger();  // the checked item closes its window
  Settle();
  EXPECT_FALSE(window);
  EXPECT_FALSE(item->isChecked());

  item->trigger();
  Settle();
  window = main.SectionEditor("TSinglPrintsDbR2F");
  ASSERT_TRUE(window);
  // Closing through the form's own button must uncheck the menu item just as triggering it does.
  QTest::mouseClick(qobject_cast<TSectionEditorForm*>(window.data())->CloseBut, Qt::LeftButton);
  Settle();
  EXPECT_FALSE(window);
  EXPECT_FALSE(item->isChecked()) << "closing the window itself unchecks its item";
  EXPECT_TRUE(main.MdiArea->subWindowList().isEmpty());
  EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
  main.close();
  Settle();
}

TEST(EditorDialogKeys, EveryDialogHasADefaultButtonAndClosesOnEsc) {
  EnsureQApplication();
  TempTree tree;
  ScriptedPrompts prompts;
  // The template dialogs share a state built from the program folder and an empty second member.
  TemplateDialogState state{tree.settings.programFolder, {}};
  TAskFnForm ask;
  // The check runs on each dialog built standalone, with no editor behind it.
  testing::ExpectDefaultButtonAndEsc(ask);
  TUncAskF raw(tree.settings, prompts);
  testing::ExpectDefaultButtonAndEsc(raw);
  TValueSelectorF selector;
  testing::ExpectDefaultButtonAndEsc(selector);
  TShablonimF name(state, prompts);
  testing::ExpectDefaultButtonAndEsc(name);
  TCheckShablF pick(state);
  testing::ExpectDefaultButtonAndEsc(pick);
}

}  // namespace
}  // namespace didevu
