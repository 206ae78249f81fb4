// The window forwards to its logic and renders it: a short walk through it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogKeys.h"
#include "QtTestApp.h"
#include "TextEditorFolder.h"
#include "support/TempFolder.h"
#include "app/Settings.h"
#include "core/ScriptedPrompts.h"
#include "texts/TNewFilterAskF.h"
#include "texts/TTextEdF.h"

using namespace didevu;
namespace fs = std::filesystem;

namespace {

// Returns the row of the first item whose text equals name exactly, or -1 when no item matches.
int Row(QListWidget* list, const char* name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == QString::fromUtf8(name)) return i;
  return -1;
}

// Selects the row and then emits itemDoubleClicked itself, so the window's handler gets the same
// item the selection points at, with no mouse events needed.
void Open(QListWidget* list, const char* name) {
  list->setCurrentRow(Row(list, name));
  emit list->itemDoubleClicked(list->currentItem());
}

}  // namespace

TEST(TTextEdF, OpensEditsAndSavesThroughTheLogic) {
  // Widgets need a QApplication to exist before the window is built.
  didevu::testing::EnsureQApplication();
  // A folder of its own, so that runs side by side never share files.
  didevu::testing::TempFolder temp;
  const fs::path root = temp.Path();
  Settings settings = didevu::testing::TextEditorSettings(root);
  // The file is written in binary with CRLF line ends, so the bytes read back after saving can be
  // compared exactly.
  std::ofstream(root / "texts_res/tip1.txt", std::ios::binary) << "\xcf\xf0\xe8\r\nline\r\n";
  std::ofstream(root / "texts_res/n.rtf", std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg1251 plain {\\b bold}\\par}";

  ScriptedPrompts prompts;
  // No delete follows because the window deletes itself on close (see the WA_DeleteOnClose check).
  // The title number is one above the last argument: 0 gives "№ 1".
  auto* w = new TTextEdF(settings, prompts, {}, 0);
  w->show();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Редактор текстов № 1"));
  EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
  // The 28 entries come from kDefaultFilterList, which TextEditorSettings puts into the settings.
  EXPECT_EQ(w->FiltersCB->count(), 28);
  EXPECT_EQ(w->FiltersCB->currentIndex(), 0);
  // The path field shows the start folder with the delimiter added at the end.
  EXPECT_EQ(w->PathEd->text().toStdString(), settings.TextsEdStart + kDelim);
  EXPECT_EQ(w->FileListBox->count(), 3);  // "..", n.rtf, tip1.txt
  // Every entry shows an icon, from the theme or our own.
  for (int i = 0; i < w->FileListBox->count(); ++i)
    EXPECT_FALSE(w->FileListBox->item(i)->icon().pixmap(16, 16).isNull()) << i;

  Open(w->FileListBox, "tip1.txt");
  EXPECT_EQ(w->FileNameEd->text(), "tip1.txt");
  // The editor shows CRLF line ends as plain "\n".
  EXPECT_EQ(w->EditBox->toPlainText(), QString::fromUtf8("При\nline\n"));
  EXPECT_TRUE(w->TxtModeRB->isChecked());
  QTextCursor c(w->EditBox->document());
  c.movePosition(QTextCursor::End);
  c.insertText("added");
  // Saving under the name that was just opened asks nothing. The next line checks that no prompt
  // was shown.
  w->SaveBut->click();
  EXPECT_TRUE(prompts.shown.empty());
  std::ifstream in(root / "texts_res/tip1.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The original bytes and CRLF line ends come back unchanged. The appended text follows the last
  // CRLF with no line end of its own.
  EXPECT_EQ(bytes.str(), "\xcf\xf0\xe8\r\nline\r\nadded");

  Open(w->FileListBox, "n.rtf");
  EXPECT_TRUE(w->RtfModeRB->isChecked());
  EXPECT_EQ(w->EditBox->toPlainText(), "plain bold");
  QTextCursor b(w->EditBox->document());
  // charFormat reads the character just before the cursor. In "plain bold" that is index 6, the
  // first letter of "bold", so its weight must be above Normal.
  b.setPosition(7);
  EXPECT_TRUE(b.charFormat().fontWeight() > QFont::Normal);

  // A filter with no matching file leaves only "..".
  w->FiltersCB->setCurrentIndex(26);  // "*.res"
  // setCurrentIndex does not emit activated, so the test emits it as a user choice would.
  emit w->FiltersCB->activated(26);
  EXPECT_EQ(w->FileListBox->count(), 1);
  // The setting holds the filter one-based: index 26 is stored as 27.
  EXPECT_EQ(settings.TxtEdDlgActFilt, 27);
  // Nothing was edited since the save, so close asks nothing and the window deletes itself.
  w->close();
}

// Edited text is not replaced or dropped without a word; the title marks it.
TEST(TTextEdF, EditedTextIsMarkedAndAskedAboutBeforeItGoes) {
  didevu::testing::EnsureQApplication();
  didevu::testing::TempFolder temp;
  const fs::path root = temp.Path();
  Settings settings = didevu::testing::TextEditorSettings(root);
  std::ofstream(root / "texts_res/a.txt", std::ios::binary) << "a";
  std::ofstream(root / "texts_res/b.txt", std::ios::binary) << "b";
  ScriptedPrompts prompts;
  // A QPointer turns null once the window is deleted, which lets the end of the test see that
  // close really destroyed it.
  QPointer<TTextEdF> w = new TTextEdF(settings, prompts, {}, 0);
  w->show();
  // The caption is taken before any edit. An edit adds a leading "*", and saving or dropping the
  // edit removes it again.
  const QString caption = w->windowTitle();

  Open(w->FileListBox, "a.txt");
  EXPECT_EQ(w->windowTitle(), caption);
  QTextCursor(w->EditBox->document()).insertText("new ");
  EXPECT_EQ(w->windowTitle(), "*" + caption);

  // Two answers are queued: the first refuses the switch to b.txt, the second refuses the close.
  prompts.answers = {Answer::Cancel, Answer::Cancel};
  Open(w->FileListBox, "b.txt");
  EXPECT_EQ(w->FileNameEd->text(), "a.txt");
  EXPECT_EQ(w->EditBox->toPlainText(), "new a");
  // A refused close returns false and leaves the window alive.
  EXPECT_FALSE(w->close());
  ASSERT_TRUE(w);

  // Yes saves a.txt before b.txt is opened, and the title loses its mark.
  prompts.answers = {Answer::Yes};
  Open(w->FileListBox, "b.txt");
  EXPECT_EQ(w->EditBox->toPlainText(), "b");
  EXPECT_EQ(w->windowTitle(), caption);
  std::ifstream in(root / "texts_res/a.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new a");

  QTextCursor(w->EditBox->document()).insertText("x");
  // No drops the edit, so the close goes ahead and b.txt stays as it was on disk.
  prompts.answers = {Answer::No};
  EXPECT_TRUE(w->close());
  // One question was shown for each of the four attempts: cancelled open, cancelled close, Yes
  // open and No close.
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>(4, std::string(kTextChangedQuestion)));
  // Qt deletes a WA_DeleteOnClose window with deleteLater, so the pointer is checked only after
  // Settle.
  didevu::testing::Settle();
  EXPECT_FALSE(w);
  std::ifstream b(root / "texts_res/b.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "b");
}

TEST(TNewFilterAskF, HasADefaultButtonAndClosesOnEsc) {
  didevu::testing::EnsureQApplication();
  // The check lambda accepts any mask and description. The test looks only at the default button
  // and at Esc.
  TNewFilterAskF dialog("*.txt", [](const std::string&, const std::string&) { return true; });
  didevu::testing::ExpectDefaultButtonAndEsc(dialog);
}
