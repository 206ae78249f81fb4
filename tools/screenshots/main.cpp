// didevu-screenshots <program-folder> <out-folder>: opens the program's
// real windows on the program folder's settings and source trees and
// writes PNG pictures of them:
//   1-section-editor.png    a section editor at its opening size, a record shown
//   2-refused-value.png     the box of a value that Save refuses
//   3-unsaved-question.png  the question before an edited record is left
//   4-text-editor-find.png  the text editor with its find bar
//   5-text-editor-rtf.png   the text editor on an RTF file, formatting bar shown
// Meant for QT_QPA_PLATFORM=offscreen. A message box is modal, so it is
// caught by a timer while its exec() runs, grabbed, then answered.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/AppContext.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/ToolWindows.h"
#include "app/ui/MainForm.h"
#include "app/ui/ShowProcessF.h"
#include "editors/ui/RegisterWindows.h"
#include "editors/ui/SectionEditorForm.h"
#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"
#include "platform/Registry.h"
#include "support/FsHelpers.h"
#include "texts/FindReplaceBar.h"
#include "texts/RegisterWindows.h"
#include "texts/TTextEdF.h"

namespace didevu {
namespace {

int failures = 0;

void Fail(const QString& what) {
  std::fprintf(stderr, "screenshots: %s\n", what.toLocal8Bit().constData());
  ++failures;
}

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget* widget, const QString& file) {
  Settle();
  if (!widget->grab().save(file)) Fail("cannot write " + file);
  else std::printf("%s\n", file.toLocal8Bit().constData());
}

// The window as the user sees it: with its frame inside the workspace.
QWidget* Framed(QWidget* child) {
  auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  return frame ? static_cast<QWidget*>(frame) : child;
}

// Runs step, which shows a message box; the box is grabbed into file and
// answered with the button given.
void GrabBoxOf(const std::function<void()>& step, const QString& file,
               QMessageBox::StandardButton answer) {
  bool caught = false;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (waited.elapsed() > 5000) poll.stop();
      return;
    }
    poll.stop();
    caught = true;
    Save(box, file);
    if (QAbstractButton* button = box->button(answer))
      button->click();
    else
      box->reject();
  });
  poll.start(50);
  step();
  poll.stop();
  if (!caught) Fail("no message box came for " + file);
}

TSectionEditorForm* OpenEditor(TMainForm& main, const char* windowClass, int record) {
  auto* form = qobject_cast<TSectionEditorForm*>(main.FindSectionEditor(windowClass, true));
  if (!form) {
    Fail(QString("the section editor %1 did not open (are the source trees unpacked?)")
             .arg(windowClass));
    return nullptr;
  }
  Settle();
  form->ShowRecord(record, 1);
  Settle();
  return form;
}

void SectionEditorScenes(TMainForm& main, const QDir& out) {
  if (TSectionEditorForm* weapons = OpenEditor(main, "TSinglItemsIdbR2F", 0))
    Save(Framed(weapons), out.filePath("1-section-editor.png"));

  TSectionEditorForm* prints = OpenEditor(main, "TSinglPrintsDbR1F", 0);
  if (!prints) return;
  // "Clear Weather Lifetime" holds a number with a decimal comma.
  const QModelIndex lifetime = prints->ValuesEd->model()->index(2, 1);
  prints->ValuesEd->setCurrentIndex(lifetime);
  prints->ValuesEd->model()->setData(lifetime, "1.5", Qt::EditRole);
  Settle();
  GrabBoxOf([&] { prints->SaveBut->click(); }, out.filePath("2-refused-value.png"),
            QMessageBox::Ok);
  GrabBoxOf([&] { prints->ShowRecord(1, 1); }, out.filePath("3-unsaved-question.png"),
            QMessageBox::Cancel);
}

// The first entry of the list whose name ends so, opened as by a double click.
bool OpenEntry(TTextEdF& editor, const QString& ending) {
  QListWidget* list = editor.FileListBox;
  for (int i = 0; i < list->count(); ++i) {
    if (!list->item(i)->text().endsWith(ending, Qt::CaseInsensitive)) continue;
    list->setCurrentRow(i);
    emit list->itemDoubleClicked(list->item(i));
    Settle();
    return true;
  }
  return false;
}

// The longest word among the first ones of the text: something to find.
QString SomeWord(const QString& text) {
  QString best;
  const QStringList words = text.left(400).split(QRegularExpression("\\W+"), Qt::SkipEmptyParts);
  for (const QString& w : words)
    if (w.size() > best.size()) best = w;
  return best;
}

void TextEditorScenes(TMainForm& main, const QDir& out) {
  main.TextEditMenuClick();
  Settle();
  auto* editor = qobject_cast<TTextEdF*>(main.TextEditor(0));
  if (!editor) return Fail("the text editor did not open");
  if (!OpenEntry(*editor, ".txt")) return Fail("the text folder holds no .txt file");
  editor->FindBar->OpenReplace();
  editor->FindBar->FindEd->setText(SomeWord(editor->EditBox->toPlainText()));
  editor->FindBar->FindNext();
  Save(Framed(editor), out.filePath("4-text-editor-find.png"));
  editor->FindBar->CloseBar();

  if (!OpenEntry(*editor, ".rtf")) return;  // the demo may hold none
  Save(Framed(editor), out.filePath("5-text-editor-rtf.png"));
}

}  // namespace
}  // namespace didevu

int main(int argc, char* argv[]) {
  using namespace didevu;
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: didevu-screenshots <program-folder> <out-folder>\n");
    return 2;
  }
  InstallQtRussian(app);
  NameApplication();
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "screenshots: cannot make %s\n", argv[2]);
    return 1;
  }

  QtPrompts prompts;
  prompts.SetDefaultCaption(QString::fromUtf8(kAppTitle.data(), int(kAppTitle.size())));
  Settings settings;
  // The platform's own delimiter, as the settings expect.
  settings.programFolder = WithBackslash(
      QDir::toNativeSeparators(QDir(QString::fromLocal8Bit(argv[1])).absolutePath()).toStdString());
  // No registry: the pictures depend on the demo folder alone.
  std::unique_ptr<Registry> registry = OpenWineRegistry(settings.programFolder + "no-wine-prefix");
  StartUp startUp(settings, prompts, *registry, {1280, 960});
  startUp.Run();

  TShowProcessF progress;
  ToolWindows tools;
  // Nothing here deletes folders or regenerates sources.
  AppContext context{settings, prompts, progress, [](const std::string&) {}, [] {},
                     startUp.Version()};
  RegisterEditorsWindows(tools, context);
  RegisterTextsWindows(tools, context);

  TMainForm form(settings, prompts, std::move(tools), startUp.Version());
  prompts.SetParent(&form);
  form.show();
  form.resize(1280, 960);
  Settle();

  SectionEditorScenes(form, out);
  TextEditorScenes(form, out);
  // Left without closing: nothing edited here is saved or asked about.
  return failures == 0 ? 0 : 1;
}
