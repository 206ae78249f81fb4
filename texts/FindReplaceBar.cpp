/*
 * Builds the bar's widgets on a grid: the query row, the options row with the status text, and a
 * replace row that can be hidden. It wires buttons, Enter and Escape to the bar's actions and
 * starts hidden. Each search action first copies the controls into the TextSearch and passes it
 * the editor's raw text with the selection bounds as positions. TextSearch picks the match and the
 * note; the bar selects the match through a QTextCursor and shows the note. Replacements go
 * through cursors on the editor's document, so the editor's undo covers them.
 */
#include "texts/FindReplaceBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "platform/QtText.h"

namespace didevu {

FindReplaceBar::FindReplaceBar(QTextEdit* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
  setObjectName("FindReplaceBar");
  // Sets the object name and returns the same widget, so each control is created, named and stored
  // in one line.
  auto named = [](auto* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  FindEd = named(new QLineEdit(this), "FindEd");
  PrevBut = named(new QPushButton(Q("Назад"), this), "PrevBut");
  PrevBut->setToolTip(Q("Найти предыдущее (Shift+F3, Shift+Enter)"));
  NextBut = named(new QPushButton(Q("Далее"), this), "NextBut");
  NextBut->setToolTip(Q("Найти следующее (F3, Enter)"));
  CloseBarBut = named(new QToolButton(this), "CloseBarBut");
  CloseBarBut->setText(Q("✕"));
  CloseBarBut->setToolTip(Q("Закрыть панель поиска (Esc)"));
  MatchCaseCB = named(new QCheckBox(Q("Учитывать регистр"), this), "MatchCaseCB");
  WholeWordCB = named(new QCheckBox(Q("Слово целиком"), this), "WholeWordCB");
  StatusLab = named(new QLabel(this), "StatusLab");
  ReplaceEd = named(new QLineEdit(this), "ReplaceEd");
  ReplaceBut = named(new QPushButton(Q("Заменить"), this), "ReplaceBut");
  ReplaceAllBut = named(new QPushButton(Q("Заменить все"), this), "ReplaceAllBut");
  // Enter in the fields belongs to the bar, never to a default button.
  for (QPushButton* b : {PrevBut, NextBut, ReplaceBut, ReplaceAllBut}) b->setAutoDefault(false);

  // Column 0 holds the labels, column 1 the fields (the only stretching column, see below) and
  // column 2 the buttons.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 2, 0, 2);
  auto* findLabel = new QLabel(Q("Найти:"), this);
  findLabel->setBuddy(FindEd);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FindEd, 0, 1);
  auto* findButtons = new QHBoxLayout;
  findButtons->addWidget(PrevBut);
  findButtons->addWidget(NextBut);
  findButtons->addWidget(CloseBarBut);
  grid->addLayout(findButtons, 0, 2);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->addWidget(MatchCaseCB);
  optionsRow->addWidget(WholeWordCB);
  optionsRow->addWidget(StatusLab, 1);
  // The options row spans columns 1 and 2, below the query field.
  grid->addLayout(optionsRow, 1, 1, 1, 2);

  // The replace row is one widget, so Open can show or hide all of it with one call.
  replaceRow_ = new QWidget(this);
  auto* replaceLayout = new QHBoxLayout(replaceRow_);
  replaceLayout->setContentsMargins(0, 0, 0, 0);
  auto* replaceLabel = new QLabel(Q("Заменить на:"), replaceRow_);
  replaceLabel->setBuddy(ReplaceEd);
  replaceLayout->addWidget(replaceLabel);
  replaceLayout->addWidget(ReplaceEd, 1);
  replaceLayout->addWidget(ReplaceBut);
  replaceLayout->addWidget(ReplaceAllBut);
  grid->addWidget(replaceRow_, 2, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  connect(PrevBut, &QPushButton::clicked, this, &FindReplaceBar::FindPrevious);
  connect(NextBut, &QPushButton::clicked, this, &FindReplaceBar::FindNext);
  connect(CloseBarBut, &QToolButton::clicked, this, &FindReplaceBar::CloseBar);
  connect(ReplaceBut, &QPushButton::clicked, this, &FindReplaceBar::Replace);
  connect(ReplaceAllBut, &QPushButton::clicked, this, &FindReplaceBar::ReplaceAll);
  // A changed query or option starts afresh: the old note no longer holds.
  connect(FindEd, &QLineEdit::textEdited, this, [this] { ShowNote({}); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { CloseBar(); });
  // With this context Escape works only while the focus is in the bar or one of its children, not
  // in the editor.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  // The filters route Enter to eventFilter.
  FindEd->installEventFilter(this);
  ReplaceEd->installEventFilter(this);
  hide();
}

// Enter in the replace field replaces; anywhere else it steps, backward with Shift. Returning true
// keeps the key from the line edit; other events go to the base class.
bool FindReplaceBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == ReplaceEd)
        Replace();
      else
        Step(key->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FindReplaceBar::Open(bool withReplace) {
  // selectedText() marks paragraph breaks with U+2029, which is what the check below relies on.
  const QString selected = editor_->textCursor().selectedText();
  // A selection across paragraphs holds U+2029, which a one-line query cannot.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) &&
      !selected.contains(QChar::LineSeparator))
    FindEd->setText(selected);
  // The replace row is shown or hidden on every open, so OpenFind after OpenReplace hides it
  // again.
  replaceRow_->setVisible(withReplace);
  show();
  FindEd->setFocus(Qt::ShortcutFocusReason);
  // The whole query is selected, so typing replaces it.
  FindEd->selectAll();
}

void FindReplaceBar::OpenFind() { Open(false); }
void FindReplaceBar::OpenReplace() { Open(true); }

void FindReplaceBar::CloseBar() {
  hide();
  // The focus returns to the editor, so typing goes on where the search left the cursor.
  editor_->setFocus(Qt::ShortcutFocusReason);
}

void FindReplaceBar::ReadControls() {
  // The controls are read anew at each action, so an edited query or option takes effect without
  // any signal.
  search_.query = FindEd->text().toStdU16String();
  search_.replacement = ReplaceEd->text().toStdU16String();
  search_.options.matchCase = MatchCaseCB->isChecked();
  search_.options.wholeWord = WholeWordCB->isChecked();
}

// The raw text has one unit per cursor position: paragraphs are parted by
// U+2029 and nothing is turned into blanks.
std::u16string FindReplaceBar::EditorText() const {
  return editor_->document()->toRawText().toStdU16String();
}

void FindReplaceBar::Step(bool backward) {
  // F3 with nothing to find asks for something.
  if (FindEd->text().isEmpty() && isHidden()) return Open(false);
  // Only an empty query on a hidden bar opens the bar; an empty query on a visible bar still goes
  // to TextSearch.
  ReadControls();
  const QTextCursor cursor = editor_->textCursor();
  // Cursor positions and raw-text indices count the same units, so the selection bounds can be
  // passed as they are. With no match the selection stays and only the note changes.
  const SearchStep step = search_.Next(EditorText(), std::size_t(cursor.selectionStart()),
                                       std::size_t(cursor.selectionEnd()), backward);
  if (step.match) Select(*step.match);
  ShowNote(step.note);
}

void FindReplaceBar::Select(const TextMatch& match) {
  // The anchor goes to the start and the position to the end, so the cursor ends after the match
  // and the next forward search begins there.
  QTextCursor cursor(editor_->document());
  cursor.setPosition(int(match.start));
  cursor.setPosition(int(match.End()), QTextCursor::KeepAnchor);
  editor_->setTextCursor(cursor);
}

void FindReplaceBar::Replace() {
  // On a read-only editor nothing happens at all, not even a step.
  if (editor_->isReadOnly()) return;
  ReadControls();
  QTextCursor cursor = editor_->textCursor();
  // Only a selection that is exactly a match is replaced; otherwise the call just finds the next
  // match.
  if (search_.IsMatch(EditorText(), std::size_t(cursor.selectionStart()),
                      std::size_t(cursor.selectionEnd()))) {
    // The replacement takes the format of the text it replaces.
    cursor.insertText(QString::fromStdU16String(search_.replacement));
    // Puts the cursor, now after the inserted text, back into the editor, so the following Step
    // searches from the end of the replacement.
    editor_->setTextCursor(cursor);
  }
  Step(false);
}

void FindReplaceBar::ReplaceAll() {
  if (editor_->isReadOnly()) return;
  ReadControls();
  // All matches are found in the text before any edit.
  const std::vector<TextMatch> matches = search_.All(EditorText());
  if (!matches.empty()) {
    const QString replacement = QString::fromStdU16String(search_.replacement);
    // From the last to the first, so that the positions found stay true;
    // one edit block, so that one undo takes it all back.
    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    // With matches at 2 and 10, each 3 long, a 5-character replacement at 2 first would move the
    // second one to 12; going backward keeps every stored position valid.
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
      cursor.setPosition(int(m->start));
      cursor.setPosition(int(m->End()), QTextCursor::KeepAnchor);
      cursor.insertText(replacement);
    }
    cursor.endEditBlock();
  }
  // A note is shown even when nothing matched, with the count 0.
  ShowNote(TextSearch::ReplacedNote(matches.size()));
}

void FindReplaceBar::ShowNote(const std::string& note) { StatusLab->setText(Q(note)); }

}  // namespace didevu
