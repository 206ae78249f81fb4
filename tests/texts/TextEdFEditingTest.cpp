// The text editor window's keys and bars: find and replace, saving with
// Ctrl+S, undo from the context menu, and formatting that survives a save.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <memory>

#include "QtTestApp.h"
#include "app/Settings.h"
#include "core/ScriptedPrompts.h"
#include "TextEditorFolder.h"
#include "support/TempFolder.h"
#include "texts/FindReplaceBar.h"
#include "texts/RtfFormatBar.h"
#include "texts/RtfQt.h"
#include "texts/TTextEdF.h"

namespace didevu {
namespace {

namespace fs = std::filesystem;

class TextEditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureQApplication();
    settings = testing::TextEditorSettings(root);
  }
  void TearDown() override {
    if (w) {
      w->EditBox->document()->setModified(false);
      w->close();
    }
    testing::Settle();
  }

  void Write(const char* name, const std::string& bytes) {
    std::ofstream(root / "texts_res" / name, std::ios::binary) << bytes;
  }
  std::string Read(const char* name) {
    std::ifstream in(root / "texts_res" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Shows the window, active, with the named file open and the focus in the text.
  void ShowWith(const char* name) {
    w = new TTextEdF(settings, prompts, {}, 0);
    w->show();
    QApplication::setActiveWindow(w);
    Open(name);
    caption = w->windowTitle();
  }
  void Open(const char* name) {
    QListWidget* list = w->FileListBox;
    list->setCurrentItem(nullptr);
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == QString::fromUtf8(name)) list->setCurrentRow(i);
    ASSERT_NE(list->currentItem(), nullptr) << name;
    emit list->itemDoubleClicked(list->currentItem());
    w->EditBox->setFocus();
  }
  QString Selected() const { return w->EditBox->textCursor().selectedText(); }
  QAction* ContextAction(QMenu& menu, const char* name) {
    for (QAction* a : menu.actions())
      if (a->objectName() == name) return a;
    return nullptr;
  }

  testing::TempFolder temp;
  fs::path root = temp.Path();
  Settings settings;
  ScriptedPrompts prompts;
  QPointer<TTextEdF> w;
  QString caption;
};

TEST_F(TextEditorWindow, FindBarFindsWithTheKeysAndGoesRound) {
  Write("a.txt", "\xee\xe4\xe8\xed \xc4\xe2\xe0\r\n\xe4\xe2\xe0 \xf2\xf0\xe8");  // один Два / два три
  ShowWith("a.txt");
  FindReplaceBar* bar = w->FindBar;
  EXPECT_FALSE(bar->isVisibleTo(w));
  // F3 with nothing to find opens the bar for a query.
  QTest::keyClick(w->EditBox, Qt::Key_F3);
  EXPECT_TRUE(bar->isVisibleTo(w));
  bar->CloseBar();

  QTest::keySequence(w->EditBox, QKeySequence::Find);
  ASSERT_TRUE(bar->isVisibleTo(w));
  EXPECT_TRUE(bar->FindEd->hasFocus());
  EXPECT_FALSE(bar->ReplaceBut->isVisibleTo(w));

  bar->FindEd->insert(QString::fromUtf8("два"));
  QTest::keyClick(bar->FindEd, Qt::Key_Return);
  EXPECT_EQ(Selected(), QString::fromUtf8("Два"));
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 5);
  // The second paragraph: positions count the paragraph break as one.
  QTest::keyClick(bar->FindEd, Qt::Key_Return);
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 9);
  EXPECT_EQ(bar->StatusLab->text(), "");
  QTest::keyClick(w->EditBox, Qt::Key_F3);
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 5);
  EXPECT_EQ(bar->StatusLab->text().toStdString(), kSearchWrappedToStart);
  QTest::keyClick(bar->FindEd, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 9);
  EXPECT_EQ(bar->StatusLab->text().toStdString(), kSearchWrappedToEnd);

  bar->MatchCaseCB->setChecked(true);
  QTest::keyClick(bar->FindEd, Qt::Key_Return);
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 9);  // "Два" no longer counts
  bar->FindEd->setText("nothing");
  QTest::keyClick(bar->FindEd, Qt::Key_Return);
  EXPECT_EQ(bar->StatusLab->text().toStdString(), kSearchNotFound);
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 9);  // the selection stays

  QTest::keyClick(bar->FindEd, Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisibleTo(w));
  EXPECT_TRUE(w->EditBox->hasFocus());
  EXPECT_FALSE(w->EditBox->document()->isModified());
}

// Replace all is one undo step; Ctrl+S saves and is the clean point that
// undo and redo from the context menu move away from and back to.
TEST_F(TextEditorWindow, ReplaceSaveUndoAndRedo) {
  Write("a.txt", "cat concat\r\nCat cat");
  ShowWith("a.txt");
  FindReplaceBar* bar = w->FindBar;
  QTest::keyClick(w->EditBox, Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(bar->ReplaceBut->isVisibleTo(w));
  bar->FindEd->setText("cat");
  bar->ReplaceEd->setText(QString::fromUtf8("кот"));
  bar->WholeWordCB->setChecked(true);

  // Replace first finds, then replaces the match it selected and moves on.
  bar->ReplaceBut->click();
  EXPECT_EQ(w->EditBox->toPlainText(), "cat concat\nCat cat");
  EXPECT_EQ(Selected(), "cat");
  bar->ReplaceBut->click();
  EXPECT_EQ(w->EditBox->toPlainText(), QString::fromUtf8("кот concat\nCat cat"));
  EXPECT_EQ(w->EditBox->textCursor().selectionStart(), 11);

  bar->ReplaceAllBut->click();
  EXPECT_EQ(w->EditBox->toPlainText(), QString::fromUtf8("кот concat\nкот кот"));
  EXPECT_EQ(bar->StatusLab->text(), QString::fromUtf8("Заменено: 2"));
  EXPECT_EQ(w->windowTitle(), "*" + caption);

  QTest::keySequence(w->EditBox, QKeySequence::Save);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Read("a.txt"), "\xea\xee\xf2 concat\r\n\xea\xee\xf2 \xea\xee\xf2");
  EXPECT_EQ(w->windowTitle(), caption);

  std::unique_ptr<QMenu> menu(w->EditBox->createStandardContextMenu());
  QAction* undo = ContextAction(*menu, "edit-undo");
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();  // the whole Replace all at once
  EXPECT_EQ(w->EditBox->toPlainText(), QString::fromUtf8("кот concat\nCat cat"));
  EXPECT_EQ(w->windowTitle(), "*" + caption);
  menu.reset(w->EditBox->createStandardContextMenu());
  QAction* redo = ContextAction(*menu, "edit-redo");
  ASSERT_NE(redo, nullptr);
  redo->trigger();
  EXPECT_EQ(w->windowTitle(), caption);
}

// Opening a file is not an edit: undo right after it leaves the text alone.
TEST_F(TextEditorWindow, UndoNeverTakesTheOpeningBack) {
  Write("n.rtf", "{\\rtf1\\ansi\\ansicpg1251 plain {\\b bold}\\par}");
  ShowWith("n.rtf");
  EXPECT_FALSE(w->EditBox->document()->isUndoAvailable());
  w->EditBox->undo();
  EXPECT_EQ(w->EditBox->toPlainText(), "plain bold");
  EXPECT_EQ(w->windowTitle(), caption);
}

// Each thing the bar sets on a selection is written by our RTF writer and
// read back after the file is opened again.
TEST_F(TextEditorWindow, FormatsSetOnASelectionSurviveSaveAndReload) {
  Write("n.rtf", "{\\rtf1\\ansi\\ansicpg1251 one two three four five six seven\\par}");
  Write("m.txt", "plain");
  Write("p.rtf", "{\\rtf1 left\\par centre\\par right\\par}");
  ShowWith("m.txt");
  EXPECT_FALSE(w->FormatBar->isVisibleTo(w));
  EXPECT_FALSE(w->FormatBar->BoldAct->isEnabled());
  Open("n.rtf");
  ASSERT_TRUE(w->RtfModeRB->isChecked());
  EXPECT_TRUE(w->FormatBar->isVisibleTo(w));

  RtfFormatBar* bar = w->FormatBar;
  const auto select = [&](int start, int end) {
    QTextCursor c(w->EditBox->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    w->EditBox->setTextCursor(c);
  };
  select(0, 3);  // one
  bar->BoldAct->trigger();
  EXPECT_TRUE(bar->BoldAct->isChecked());
  select(4, 7);  // two
  QTest::keySequence(w->EditBox, QKeySequence::Italic);
  select(8, 13);  // three
  bar->UnderlineAct->trigger();
  select(14, 18);  // four
  bar->ApplyColor(QColor(0x20, 0x80, 0xC0));
  EXPECT_EQ(w->windowTitle(), "*" + caption);
  QTest::keySequence(w->EditBox, QKeySequence::Save);
  EXPECT_EQ(w->windowTitle(), caption);
  const std::string saved = Read("n.rtf");
  EXPECT_NE(saved.find("\\b "), std::string::npos);

  // Alignment belongs to the paragraph: a second file shows each one.
  Open("p.rtf");
  select(9, 9);
  bar->AlignCenterAct->trigger();
  select(16, 16);
  bar->AlignRightAct->trigger();
  select(0, 0);
  bar->AlignLeftAct->trigger();
  QTest::keySequence(w->EditBox, QKeySequence::Save);

  rtf::Document formats = rtf::ParseRtf(saved);
  ASSERT_EQ(formats.paragraphs.size(), 1u);
  const auto& runs = formats.paragraphs[0].runs;
  ASSERT_GE(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "one");
  EXPECT_TRUE(runs[0].format.bold);
  EXPECT_EQ(runs[2].text, "two");
  EXPECT_TRUE(runs[2].format.italic);
  EXPECT_FALSE(runs[2].format.bold);
  EXPECT_EQ(runs[4].text, "three");
  EXPECT_TRUE(runs[4].format.underline);
  EXPECT_EQ(runs[6].text, "four");
  EXPECT_EQ(runs[6].format.color, 0x2080C0u);
  EXPECT_FALSE(runs[7].format.color.has_value());

  rtf::Document aligned = rtf::ParseRtf(Read("p.rtf"));
  ASSERT_EQ(aligned.paragraphs.size(), 3u);
  EXPECT_EQ(aligned.paragraphs[0].align, rtf::Align::Left);
  EXPECT_EQ(aligned.paragraphs[1].align, rtf::Align::Center);
  EXPECT_EQ(aligned.paragraphs[2].align, rtf::Align::Right);

  // Opened again, the bold word is bold in the editor and on the bar.
  Open("n.rtf");
  select(1, 1);
  EXPECT_TRUE(bar->BoldAct->isChecked());
  select(5, 5);
  EXPECT_FALSE(bar->BoldAct->isChecked());
  EXPECT_TRUE(bar->ItalicAct->isChecked());
}

}  // namespace
}  // namespace didevu
