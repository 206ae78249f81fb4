// The text editor's find and replace bar: a query, a replacement, the case
// and whole-word options and a status line. What is found and what is
// replaced is TextSearch's decision; the bar only moves the editor's cursor
// and hands replacements to the editor's document, so they are undone as
// the user's own edits are.
#pragma once

#include <QWidget>

#include "texts/TextSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace didevu {

class FindReplaceBar : public QWidget {
  Q_OBJECT
 public:
  explicit FindReplaceBar(QTextEdit* editor, QWidget* parent = nullptr);

  QLineEdit* FindEd;
  QPushButton* PrevBut;
  QPushButton* NextBut;
  QToolButton* CloseBarBut;
  QCheckBox* MatchCaseCB;
  QCheckBox* WholeWordCB;
  QLabel* StatusLab;
  QLineEdit* ReplaceEd;
  QPushButton* ReplaceBut;
  QPushButton* ReplaceAllBut;

  // Shows the bar with the query selected; the editor's selection, when it
  // is a piece of one line, becomes the query.
  void OpenFind();
  // The same with the replace row.
  void OpenReplace();
  void CloseBar();

  void FindNext() { Step(false); }
  void FindPrevious() { Step(true); }
  // Replaces the selection when it is a match, then finds the next one.
  void Replace();
  void ReplaceAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open(bool withReplace);
  void ReadControls();
  std::u16string EditorText() const;
  void Step(bool backward);
  void Select(const TextMatch& match);
  void ShowNote(const std::string& note);

  QTextEdit* editor_;
  QWidget* replaceRow_;
  TextSearch search_;
};

}  // namespace didevu
