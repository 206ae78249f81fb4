/*
 * Drives the option, progress, delete-notice, about and viewer dialogs through real key and mouse
 * events on an offscreen QApplication. Each test gets a fresh temporary folder that serves as both
 * program folder and default folder. The fixture seeds the ini there with one section, so a test
 * can compare the whole file and see exactly which keys a dialog wrote and where.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DialogKeys.h"
#include "QtTestApp.h"
#include "app/ui/TextViewerF.h"
#include "app/ui/AboutForm.h"
#include "app/ui/BaseOptF.h"
#include "app/ui/DelForm.h"
#include "app/ui/ResPathsF.h"
#include "app/ui/ShowProcessF.h"
#include "app/ui/TextsOptF.h"
#include "core/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace didevu {
namespace {

using testing::ReadFile;
using testing::Settle;
using testing::TempFolder;
using testing::WriteFile;

class DialogsTest : public ::testing::Test {
 protected:
  // A single QApplication must exist before any widget of the suite is built.
  static void SetUpTestSuite() { testing::EnsureQApplication(); }

  // The ini starts with only Ver=1, so every key a dialog saves shows up after it in the written
  // order.
  DialogsTest() {
    settings.programFolder = dir.Folder();
    settings.DefalDir = dir.Folder();
    WriteFile(settings.IniPath(), "[MainSettings]\r\nVer=1\r\n");
  }
  std::string Ini() const { return ReadFile(settings.IniPath()); }

  TempFolder dir;
  Settings settings;
  ScriptedPrompts prompts;
};

// Return in the path field accepts the dialog, and the stored folder gains a trailing delimiter
// that was not typed.
TEST_F(DialogsTest, TextsOptionsEnterSavesTheTypedFolderWithADelimiter) {
  settings.TextsEdStart = "/start/";
  TTextsOptF dialog(settings, prompts);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Параметры для редактора текстов");
  EXPECT_EQ(dialog.PathEd->text(), "/start/");

  dialog.PathEd->clear();
  QTest::keyClicks(dialog.PathEd, "/typed");
  QTest::keyClick(dialog.PathEd, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.TextsEdStart, std::string("/typed") + kDelim);
  // The new key is appended after the existing ones, with CRLF endings kept.
  EXPECT_EQ(Ini(), "[MainSettings]\r\nVer=1\r\nTextsEdStart=/typed" + std::string(1, kDelim) +
                       "\r\n");

  // A second show followed by Esc rejects the dialog and leaves the setting as the first accept
  // stored it.
  dialog.show();
  QTest::keyClicks(dialog.PathEd, "more");
  QTest::keyClick(dialog.PathEd, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settings.TextsEdStart, std::string("/typed") + kDelim);
}

// The window's own close is refused; only Esc (as Cancel) or OK hides the dialog, and only OK runs
// the editor-closing hook.
TEST_F(DialogsTest, BaseOptionsClosesOnlyThroughOkOrCancel) {
  settings.DatabaseResIsh = "/tree/";
  TBaseOptF dialog(settings, prompts);
  int closedEditors = 0;
  // Counts calls to the hook that closes all section editors, instead of touching real windows.
  dialog.Logic().closeAllSectionEditors = [&] { ++closedEditors; };

  dialog.show();
  EXPECT_EQ(dialog.DbResIshEd->text(), "/tree/");
  dialog.close();  // the window's own close button
  EXPECT_TRUE(dialog.isVisible());

  QTest::keyClicks(dialog.DbResIshEd, "x");
  QTest::keyClick(dialog.DbResIshEd, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(settings.DatabaseResIsh, "/tree/");
  EXPECT_EQ(closedEditors, 0);

  dialog.show();
  EXPECT_EQ(dialog.DbResIshEd->text(), "/tree/");  // refilled from the settings
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());  // the may-close flag was cleared again
  QTest::mouseClick(dialog.OkBut, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // OK closes the editors and writes the ini even when no field was changed.
  EXPECT_EQ(closedEditors, 1);  // even though nothing changed
  EXPECT_NE(Ini().find("DatabaseResIsh=/tree/\r\n"), std::string::npos);
}

// Row 0 of the 14 archive names is selected first. Typing disables OK and enables Save. Picking
// another row reloads the stored path and drops the typing.
TEST_F(DialogsTest, ResPathsTypingIsDiscardedByPickingAnotherNameAndStoredByEnter) {
  settings.AiinfoResPath = "/r/aiinfo.res";
  settings.DatabaseResPath = "/r/database.res";
  TResPathsF dialog(settings, prompts);
  dialog.show();
  ASSERT_EQ(dialog.FileNamesBox->count(), 14);
  EXPECT_EQ(dialog.FileNamesBox->item(13)->text(), "textures.res");
  EXPECT_EQ(dialog.FileNamesBox->currentRow(), 0);
  EXPECT_EQ(dialog.FilePathEd->text(), "/r/aiinfo.res");
  EXPECT_TRUE(dialog.OkBut->isEnabled());
  EXPECT_FALSE(dialog.SavePathBut->isEnabled());

  QTest::keyClicks(dialog.FilePathEd, "X");
  EXPECT_FALSE(dialog.OkBut->isEnabled());
  EXPECT_TRUE(dialog.SavePathBut->isEnabled());
  dialog.FileNamesBox->setCurrentRow(1);
  EXPECT_EQ(dialog.FilePathEd->text(), "/r/database.res");
  EXPECT_TRUE(dialog.OkBut->isEnabled());
  dialog.FileNamesBox->setCurrentRow(0);
  EXPECT_EQ(dialog.FilePathEd->text(), "/r/aiinfo.res");

  QTest::keyClicks(dialog.FilePathEd, "2");
  // The first Return only stores the edited path inside the dialog; the settings still hold the
  // old value until the dialog is accepted.
  QTest::keyClick(dialog.FilePathEd, Qt::Key_Return);  // stores the path
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.OkBut->isEnabled());
  EXPECT_EQ(settings.AiinfoResPath, "/r/aiinfo.res");
  // With nothing left unsaved, the next Return accepts the dialog, and the stored path reaches
  // both the settings and the ini.
  QTest::keyClick(dialog.FilePathEd, Qt::Key_Return);  // saves all and closes
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.AiinfoResPath, "/r/aiinfo.res2");
  EXPECT_NE(Ini().find("AiinfoResPath=/r/aiinfo.res2\r\n"), std::string::npos);
}

// A hundred thousand position updates must not cause a repaint each. The bound is one change per
// kMinRepaintMs of elapsed time plus three for the forced ones. For example, 250 ms at an interval
// of 50 ms allows at most 8.
TEST_F(DialogsTest, ProgressWindowThrottlesTheBarButShowsTheLastStateOfEachStep) {
  TShowProcessF progress;
  QSignalSpy barChanges(progress.PrBar, &QProgressBar::valueChanged);
  QElapsedTimer clock;
  clock.start();

  progress.ProgressBegin();
  EXPECT_TRUE(progress.isVisible());
  progress.ProgressTitle("items.idb");
  progress.ProgressMax(100000);
  for (int i = 1; i <= 100000; ++i) progress.ProgressPosition(i);
  const qint64 elapsed = clock.elapsed();
  // At most one repaint per interval, plus the ones the title and max forced.
  EXPECT_LE(barChanges.count(), elapsed / TShowProcessF::kMinRepaintMs + 3);
  // Starting a step flushes the throttled bar, so it shows the final position 100000 even if the
  // last update was skipped.
  progress.ProgressStep("Раздел 2");
  EXPECT_EQ(progress.PrBar->maximum(), 100000);
  EXPECT_EQ(progress.PrBar->value(), 100000);
  EXPECT_EQ(progress.InfoLab1->text(), "items.idb");
  EXPECT_EQ(progress.InfoLab2->text().toStdString(), "Раздел 2");

  // A position set just before ProgressEnd is still shown, even though it came within the throttle
  // interval.
  progress.ProgressPosition(7);
  progress.ProgressEnd();
  EXPECT_EQ(progress.PrBar->value(), 7);
  EXPECT_FALSE(progress.isVisible());
}

// The folder holds owner-read-only files at two depths, and deleting it must still remove all of
// it while keeping the parent folder.
TEST_F(DialogsTest, DeletingNoticeRemovesAFolderWithReadOnlyContent) {
  namespace fs = std::filesystem;
  std::string target = dir("victim/");
  MakeFolders(dir("victim/sub/deeper/"));
  WriteFile(dir("victim/ro.txt"), "x");
  WriteFile(dir("victim/sub/deeper/ro.txt"), "y");
  fs::permissions(fs::path(dir("victim/ro.txt")), fs::perms::owner_read);
  fs::permissions(fs::path(dir("victim/sub/deeper/ro.txt")), fs::perms::owner_read);

  TDelForm notice;
  EXPECT_EQ(notice.Label1->text().toStdString(), "Удаление папки...");
  notice.DeleteFolder(target);
  EXPECT_FALSE(IsFileOrFolder(target));
  EXPECT_TRUE(IsFolder(dir.Folder()));
  // The notice repaints after the deletion, and the test checks that the repaint leaves the parent
  // folder in place.
  notice.FormPaint();  // painting again finds nothing left and harms nothing
  EXPECT_TRUE(IsFolder(dir.Folder()));
}

// Labels stay unfilled until the first show. A later show keeps whatever text they hold, as the
// changed version label proves.
TEST_F(DialogsTest, AboutBoxFillsItsLabelsOnce) {
  TVerInfoTxtFormat version = TVerInfoTxtFormat::Program();
  TAboutForm about(version, settings.programFolder, prompts);
  EXPECT_FALSE(about.Filled());
  about.show();
  EXPECT_TRUE(about.Filled());
  EXPECT_EQ(about.windowTitle().toStdString(), "О программе");
  EXPECT_EQ(about.ProgaNamLab->text(), "Didevu");
  EXPECT_EQ(about.DescrLab->text().toStdString(), "Редактор части ресурсов ДМ ");
  EXPECT_EQ(about.FileVerLab->text(), "1.8.2, revision: 13.");
  EXPECT_THAT(about.CraftedByLab->text().toStdString(), ::testing::HasSubstr("Didevu developers"));
  EXPECT_THAT(about.LicenseLab->text().toStdString(), ::testing::HasSubstr("MIT"));
  EXPECT_EQ(about.OkButn->text().toStdString(), "Закрыть");
  EXPECT_EQ(about.LicenseBut->text().toStdString(), "Текст лицензии");

  about.FileVerLab->setText("changed");
  about.hide();
  about.show();
  EXPECT_EQ(about.FileVerLab->text(), "changed");
}

// Each dialog is checked in turn against the shared contract: one visible default button, and Esc
// rejects the dialog.
TEST_F(DialogsTest, EveryDialogHasADefaultButtonAndClosesOnEsc) {
  TBaseOptF base(settings, prompts);
  testing::ExpectDefaultButtonAndEsc(base);
  TTextsOptF texts(settings, prompts);
  testing::ExpectDefaultButtonAndEsc(texts);
  TResPathsF paths(settings, prompts);
  testing::ExpectDefaultButtonAndEsc(paths);
  TAboutForm about(TVerInfoTxtFormat::Program(), settings.programFolder, prompts);
  testing::ExpectDefaultButtonAndEsc(about);
  TTextViewerF viewer("readme", "text");
  testing::ExpectDefaultButtonAndEsc(viewer);
}

TEST_F(DialogsTest, OptionPathsStretchWithTheDialogAndTheArchiveListShowsEveryRow) {
  TResPathsF paths(settings, prompts);
  paths.show();
  Settle();
  auto* list = paths.findChild<QListWidget*>("FileNamesBox");
  ASSERT_EQ(list->count(), 14);
  // The list's viewport must be tall enough for all 14 rows at the height of the first row.
  EXPECT_GE(list->viewport()->height(), list->sizeHintForRow(0) * 14);
  auto* field = paths.findChild<QLineEdit*>("FilePathEd");
  const int before = field->width();
  paths.resize(paths.width() + 200, paths.height());
  Settle();
  // Of the 200 pixels the dialog gains, at least 150 must go to the path field.
  EXPECT_GE(field->width(), before + 150);

  TBaseOptF base(settings, prompts);
  base.show();
  Settle();
  auto* db = base.findChild<QLineEdit*>("DbResEd");
  const int dbBefore = db->width();
  base.resize(base.width() + 200, base.height());
  Settle();
  EXPECT_GE(db->width(), dbBefore + 150);
}

}  // namespace
}  // namespace didevu
