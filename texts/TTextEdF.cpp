/*
 * A Qt window that shows a TextEditor (logic_) and passes the user's clicks and keys to it. Most
 * handlers call one logic_ method and then Sync, which copies the logic's state back into the
 * widgets. Sync sets syncing_ while it works, so the signals its own changes raise do not call
 * back into the logic. The list and the text are redrawn only when the logic's version counters
 * differ from shownList_ and shownContent_, so the user's edits survive other refreshes.
 * MayLeaveText guards any action that would replace or drop modified text, including closing the
 * window.
 */
#include "texts/TTextEdF.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/QtIcons.h"
#include "platform/QtText.h"
#include "texts/FindReplaceBar.h"
#include "texts/RtfFormatBar.h"
#include "texts/RtfQt.h"

namespace didevu {
namespace {

// The desktop theme's icons by their freedesktop.org names; our own
// drawings stand in where the theme has none.
QIcon IconOf(EntryIcon icon) {
  // EntryIcon::File, and any other value, falls through to the generic text icon.
  switch (icon) {
    case EntryIcon::Up: return ThemedIcon("go-up");
    case EntryIcon::Folder: return ThemedIcon("folder");
    case EntryIcon::Archive: return ThemedIcon("package-x-generic");
    case EntryIcon::Rtf: return ThemedIcon("x-office-document");
    default: return ThemedIcon("text-x-generic");
  }
}

}  // namespace

TTextEdF::TTextEdF(Settings& settings, Prompts& prompts, TextEditorHooks hooks, int slot,
                   QWidget* parent)
    : QWidget(parent), logic_(settings, prompts, std::move(hooks), slot) {
  setObjectName("TTextEdF");
  // An accepted close destroys the window, and logic_ goes with it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(logic_.Caption()));
  // Connect and AddShortcuts use the widget pointers, so BuildControls must run before both.
  BuildControls();
  Connect();
  AddShortcuts();
  resize(820, 560);
}

void TTextEdF::BuildControls() {
  // Returns the same pointer with its own type, so each assignment keeps the concrete widget type.
  auto named = [](auto* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  PathEd = named(new QLineEdit(this), "PathEd");
  UsePathBut = named(new QPushButton("<--", this), "UsePathBut");
  FiltersCB = named(new QComboBox(this), "FiltersCB");
  FiltersCB->setEditable(true);
  // Typed text is never added as an item; Enter in the field reaches eventFilter and goes to the
  // logic as a mask.
  FiltersCB->setInsertPolicy(QComboBox::NoInsert);
  AddFilterBut = named(new QPushButton(Q("Добавить фильтр"), this), "AddFilterBut");
  DelFilterBut = named(new QPushButton(Q("Удалить фильтр"), this), "DelFilterBut");
  FileListBox = named(new QListWidget(this), "FileListBox");
  FileListBox->setIconSize(QSize(16, 16));
  // No mouse or key action starts a rename; only the F2 path in eventFilter makes an item
  // editable.
  FileListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RaspakBut = named(new QPushButton(Q("Распаковать"), this), "RaspakBut");
  ZapakBut = named(new QPushButton(Q("Запаковать"), this), "ZapakBut");
  _1ClickCB = named(new QCheckBox(Q("Открывать тексты 1 щелчком (выделением)"), this), "_1ClickCB");
  UseCritSizCB = named(new QCheckBox(Q("Не открывать текстовые файлы больше :"), this), "UseCritSizCB");
  CritSizED = named(new QLineEdit(this), "CritSizED");
  CritSizED->setMaximumWidth(90);
  WordWrapCB = named(new QCheckBox(Q("Переносить строки"), this), "WordWrapCB");
  FileNameEd = named(new QLineEdit(this), "FileNameEd");
  SaveBut = named(new QPushButton(Q("Сохранить"), this), "SaveBut");
  TxtModeRB = named(new QRadioButton("TXT", this), "TxtModeRB");
  RtfModeRB = named(new QRadioButton("RTF", this), "RtfModeRB");
  TxtModeRB->setChecked(true);
  EditBox = named(new QTextEdit(this), "EditBox");
  // The window starts in TXT mode, where pasted rich text arrives as plain text; the RTF radio
  // button turns rich text on.
  EditBox->setAcceptRichText(false);
  EditBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CloseBut = named(new QPushButton(Q("Закрыть"), this), "CloseBut");
  FormatBar = new RtfFormatBar(EditBox, this);
  FormatBar->SetActive(false);
  FindBar = new FindReplaceBar(EditBox, this);

  auto* left = new QWidget(this);
  auto* l = new QVBoxLayout(left);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(new QLabel(Q("Текущий путь:"), left));
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(PathEd);
  pathRow->addWidget(UsePathBut);
  l->addLayout(pathRow);
  l->addWidget(FiltersCB);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(AddFilterBut);
  filterRow->addWidget(DelFilterBut);
  l->addLayout(filterRow);
  l->addWidget(FileListBox, 1);
  auto* packRow = new QHBoxLayout;
  packRow->addWidget(RaspakBut);
  packRow->addWidget(ZapakBut);
  l->addLayout(packRow);
  l->addWidget(_1ClickCB);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(UseCritSizCB);
  sizeRow->addWidget(CritSizED);
  sizeRow->addWidget(new QLabel(Q("байт"), left));
  sizeRow->addStretch();
  l->addLayout(sizeRow);
  l->addWidget(WordWrapCB);

  auto* right = new QWidget(this);
  auto* r = new QVBoxLayout(right);
  r->setContentsMargins(0, 0, 0, 0);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(FileNameEd, 1);
  fileRow->addWidget(SaveBut);
  fileRow->addWidget(TxtModeRB);
  fileRow->addWidget(RtfModeRB);
  r->addLayout(fileRow);
  r->addWidget(FormatBar);
  r->addWidget(EditBox, 1);
  r->addWidget(FindBar);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(CloseBut);
  r->addLayout(closeRow);

  auto* split = new QSplitter(this);
  split->addWidget(left);
  split->addWidget(right);
  // The right pane takes the extra width when the window grows, so the editor widens rather than
  // the file list.
  split->setStretchFactor(1, 1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(split);

  // These filters send key and focus events from the filter field and the list to eventFilter.
  FiltersCB->lineEdit()->installEventFilter(this);
  FileListBox->installEventFilter(this);
}

void TTextEdF::Connect() {
  // Wraps an action so that it is skipped while Sync runs and is followed by Sync. The variadic
  // parameter swallows whatever arguments the signal carries, such as a checked flag or an item
  // pointer.
  auto act = [this](auto&& f) {
    return [this, f](auto&&...) {
      if (syncing_) return;
      f();
      Sync();
    };
  };
  // The handler carries its own syncing_ check, because it passes the chosen index on to the
  // logic.
  connect(FiltersCB, qOverload<int>(&QComboBox::activated), this,
          [this](int i) {
            if (syncing_) return;
            logic_.FiltersCBClick(i);
            Sync();
          });
  connect(AddFilterBut, &QPushButton::clicked, this,
          act([this] { logic_.AddFilterButClick(FiltersCB->currentText().toStdString()); }));
  connect(DelFilterBut, &QPushButton::clicked, this,
          act([this] { logic_.DelFilterButClick(FiltersCB->currentText().toStdString()); }));
  // The button and Return in the path field share one action.
  auto usePath = act([this] { logic_.UsePathButClick(PathEd->text().toStdString()); });
  connect(UsePathBut, &QPushButton::clicked, this, usePath);
  connect(PathEd, &QLineEdit::returnPressed, this, usePath);
  connect(FileListBox, &QListWidget::itemDoubleClicked, this, act([this] {
            const int row = FileListBox->currentRow();
            // Only entries that open a file replace the text, so only they ask about unsaved
            // edits; folders, ".." and archives go ahead without asking.
            if (!logic_.OpensFile(row) || MayLeaveText()) logic_.FileListBoxDblClick(row);
          }));
  connect(FileListBox, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list during Sync reports row -1, which is ignored along with every change made
    // while syncing.
    if (syncing_ || row < 0) return;
    // In one-click mode, choosing a file opens it. If the user keeps the edited text, the logic is
    // never told of the new row.
    if (logic_.OneClick() && logic_.OpensFile(row) && !MayLeaveText()) return;
    logic_.FileListBoxSelectItem(row);
    Sync();
  });
  connect(RaspakBut, &QPushButton::clicked, this,
          act([this] { logic_.RaspakButClick(FileListBox->currentRow()); }));
  connect(ZapakBut, &QPushButton::clicked, this,
          act([this] { logic_.ZapakButClick(FileListBox->currentRow()); }));
  // closeEditor fires whether the edit was committed or cancelled. editingRow_ is read and reset
  // first, and the item gets back the name the logic holds and loses ItemIsEditable, so only F2
  // can start a rename again.
  connect(FileListBox->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    // The edited name never reaches the disk: the old one comes back.
    int row = editingRow_;
    editingRow_ = -1;
    std::string name = logic_.EndNameEdit(row);
    if (QListWidgetItem* item = FileListBox->item(row)) {
      // syncing_ blocks every handler that tests it while the item's text and flags change.
      syncing_ = true;
      item->setText(Q(name));
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      syncing_ = false;
    }
  });
  connect(SaveBut, &QPushButton::clicked, this, act([this] {
            // The modified flag is cleared only after a save that succeeds, which also drops the
            // "*" through ShowTitle.
            if (logic_.SaveButClick(FileNameEd->text().toStdString(), PathEd->text().toStdString(),
                                    EditedContent()))
              EditBox->document()->setModified(false);
          }));
  connect(EditBox->document(), &QTextDocument::modificationChanged, this, &TTextEdF::ShowTitle);
  connect(TxtModeRB, &QRadioButton::toggled, this, [this](bool on) {
    // toggled fires for the button going off as well as the one coming on; skipping the off case
    // lets each mode change reach the logic once. Rich-text acceptance and the format bar are set
    // here directly, without a Sync.
    if (syncing_ || !on) return;
    logic_.TxtModeRBClick();
    EditBox->setAcceptRichText(false);
    FormatBar->SetActive(false);
  });
  connect(RtfModeRB, &QRadioButton::toggled, this, [this](bool on) {
    if (syncing_ || !on) return;
    logic_.RtfModeRBClick();
    EditBox->setAcceptRichText(true);
    FormatBar->SetActive(true);
  });
  // The setting check boxes only update the logic. Word wrap also calls Sync, because the editor's
  // line-wrap mode is set there.
  connect(_1ClickCB, &QCheckBox::toggled, this,
          [this](bool on) { if (!syncing_) logic_._1ClickCBClick(on); });
  connect(UseCritSizCB, &QCheckBox::toggled, this,
          [this](bool on) { if (!syncing_) logic_.UseCritSizCBClick(on); });
  connect(WordWrapCB, &QCheckBox::toggled, this, [this](bool on) {
    if (syncing_) return;
    logic_.WordWrapCBClick(on);
    Sync();
  });
  connect(CritSizED, &QLineEdit::editingFinished, this,
          [this] { if (!syncing_) logic_.CritSizEDExit(CritSizED->text().toStdString()); });
  // Closing goes through closeEvent, which can still refuse.
  connect(CloseBut, &QPushButton::clicked, this, &QWidget::close);
}

void TTextEdF::AddShortcuts() {
  // The keys act anywhere in this window and in no other text editor.
  const auto key = [this](QKeySequence keys, auto&& action) {
    auto* shortcut = new QShortcut(keys, this, std::forward<decltype(action)>(action));
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  };
  // Saving by key clicks the button, so it takes the same path as the mouse, including the
  // syncing_ check and the Sync that follows.
  key(QKeySequence::Save, [this] { SaveBut->click(); });
  key(QKeySequence::Find, [this] { FindBar->OpenFind(); });
  // Ctrl+H and F3 are fixed keys, while Save and Find follow the platform's standard sequences.
  key(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { FindBar->OpenReplace(); });
  key(QKeySequence(Qt::Key_F3), [this] { FindBar->FindNext(); });
  key(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindBar->FindPrevious(); });
}

bool TTextEdF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Returning true consumes the key, so the combo box never processes this Enter itself.
    if (watched == FiltersCB->lineEdit() && enter) {
      logic_.FiltersCBKeyPress(FiltersCB->currentText().toStdString());
      Sync();
      return true;
    }
    if (watched == FileListBox && key->key() == Qt::Key_Delete) {
      // The logic asks before deleting and removes the entry; its version bump makes Sync rebuild
      // the list.
      logic_.DeleteEntry(FileListBox->currentRow());
      Sync();
      return true;
    }
    if (watched == FileListBox && key->key() == Qt::Key_F2) {
      int row = FileListBox->currentRow();
      // The logic refuses ".." and invalid rows. F2 is consumed even when refused, and editingRow_
      // remembers the row for the closeEditor handler.
      if (logic_.BeginNameEdit(row)) {
        editingRow_ = row;
        QListWidgetItem* item = FileListBox->item(row);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        FileListBox->editItem(item);
      }
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == FileListBox && editingRow_ < 0) {
    logic_.ListExit();
  }
  return QWidget::eventFilter(watched, event);
}

void TTextEdF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  logic_.FormShow();  // does its work once per window
  // Sync after FormShow puts the loaded filters, folder and list on screen.
  Sync();
}

bool TTextEdF::MayLeaveText() {
  QTextDocument* document = EditBox->document();
  // An unmodified document needs no question.
  if (!document->isModified()) return true;
  if (!logic_.MayLeaveText(true, FileNameEd->text().toStdString(), PathEd->text().toStdString(),
                           EditedContent()))
    return false;
  // After a successful save or a "No", the flag is cleared so that later checks do not ask again,
  // and the title loses its "*".
  document->setModified(false);
  return true;
}

void TTextEdF::ShowTitle() {
  const QString caption = Q(logic_.Caption());
  setWindowTitle(EditBox->document()->isModified() ? QStringLiteral("*") + caption : caption);
}

void TTextEdF::closeEvent(QCloseEvent* event) {
  if (!MayLeaveText()) {
    event->ignore();
    return;
  }
  // The size field is stored here even if its editingFinished never fired.
  logic_.FormClose(CritSizED->text().toStdString());
  event->accept();
}

EditorContent TTextEdF::EditedContent() const {
  EditorContent c;
  // The logic's mode, not the document's content, decides the form. RTF mode converts the
  // QTextDocument; TXT mode takes plain text.
  if (logic_.EditorMode() == TextEditor::Mode::Rtf) {
    c.formatted = true;
    c.document = rtf::FromQTextDocument(*EditBox->document());
  } else {
    // The raw text keeps non-breaking spaces, which toPlainText would turn into blanks.
    QString raw = EditBox->document()->toRawText();
    // In raw text, Qt separates paragraphs with U+2029 and marks line breaks with U+2028; both
    // become '\n', so "a<U+2029>b" becomes "a\nb".
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    c.plain = raw.toStdString();
  }
  return c;
}

void TTextEdF::Sync() {
  syncing_ = true;
  // Filters
  std::vector<std::string> items = logic_.FilterItems();
  // The combo box is rebuilt only when its item texts differ from the logic's, so most Syncs leave
  // it untouched.
  bool same = FiltersCB->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < FiltersCB->count(); ++i) same = FiltersCB->itemText(i) == Q(items[i]);
  if (!same) {
    FiltersCB->clear();
    for (const auto& t : items) FiltersCB->addItem(Q(t));
  }
  FiltersCB->setCurrentIndex(logic_.SelectedFilter());
  // Set after the index so that text typed without matching a filter replaces the selected item's
  // text.
  FiltersCB->setEditText(Q(logic_.FilterText()));
  DelFilterBut->setEnabled(FiltersCB->count() > 0);

  // Folder and list
  if (logic_.PathText() != shownPath_) {
    shownPath_ = logic_.PathText();
    PathEd->setText(Q(shownPath_));
  }
  // The list is rebuilt only after the logic has refilled or trimmed its entries.
  if (logic_.ListVersion() != shownList_) {
    shownList_ = logic_.ListVersion();
    FileListBox->clear();
    for (const auto& e : logic_.Entries())
      new QListWidgetItem(IconOf(e.icon), Q(e.name), FileListBox);
  }
  RaspakBut->setEnabled(logic_.RaspakEnabled());
  ZapakBut->setEnabled(logic_.ZapakEnabled());

  // Editor
  if (logic_.ContentVersion() != shownContent_) {
    shownContent_ = logic_.ContentVersion();
    FileNameEd->setText(Q(logic_.FileNameText()));
    const EditorContent& c = logic_.Content();
    EditBox->clear();
    // Resets the typing format so a previous file's character format does not carry into the new
    // text.
    EditBox->setCurrentCharFormat(QTextCharFormat());
    if (c.formatted) {
      // Whether rich text is accepted follows the form of the loaded content.
      EditBox->setAcceptRichText(true);
      rtf::ToQTextDocument(c.document, *EditBox->document());
    } else {
      EditBox->setAcceptRichText(false);
      EditBox->setPlainText(Q(c.plain));
    }
    // Undo starts from the file as opened: it never takes the loading back.
    EditBox->document()->clearUndoRedoStacks();
    // A freshly loaded file counts as unmodified: no "*" in the title and no question from
    // MayLeaveText.
    EditBox->document()->setModified(false);
  }
  // Mode and check boxes are reasserted on every Sync; syncing_ keeps their toggled handlers from
  // calling the logic.
  TxtModeRB->setChecked(logic_.EditorMode() == TextEditor::Mode::Txt);
  RtfModeRB->setChecked(logic_.EditorMode() == TextEditor::Mode::Rtf);
  FormatBar->SetActive(logic_.EditorMode() == TextEditor::Mode::Rtf);
  EditBox->setLineWrapMode(logic_.WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);

  // Settings
  _1ClickCB->setChecked(logic_.OneClick());
  UseCritSizCB->setChecked(logic_.UseCritSiz());
  WordWrapCB->setChecked(logic_.WordWrap());
  // The field is not overwritten while the user is typing in it.
  if (!CritSizED->hasFocus()) CritSizED->setText(Q(logic_.CritSizText()));
  syncing_ = false;
}

}  // namespace didevu
