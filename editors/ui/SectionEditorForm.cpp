#include "editors/ui/SectionEditorForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/StatusText.h"
#include "app/WindowPlace.h"
#include "core/Cp1251.h"
#include "dataio/SectionFileActions.h"
#include "dataio/ui/ImportOptionsForm.h"
#include "dataio/ui/SectionTableForm.h"
#include "editors/ui/ValuesEd.h"
#include "platform/QtText.h"

namespace didevu {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

QComboBox* List(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  // Typing in the box names nothing new: the lists hold only what is on disk.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMaxVisibleItems(20);
  box->setMinimumContentsLength(24);
  // The list filters itself to the entries holding what is typed.
  box->completer()->setFilterMode(Qt::MatchContains);
  box->completer()->setCompletionMode(QCompleter::PopupCompletion);
  return box;
}

// Puts items and the selection into a list without firing its signals,
// refilling it only when its items changed.
void ShowList(QComboBox* box, const std::vector<std::string>& items, int index) {
  QSignalBlocker block(box);
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == Q(items[i]);
  if (!same) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) list.push_back(Q(item));
    box->clear();
    box->addItems(list);
  }
  box->setCurrentIndex(index < box->count() ? index : -1);
  if (box->currentIndex() < 0) box->setEditText(QString());
}

}  // namespace

TSectionEditorForm::TSectionEditorForm(const EditorWindowInfo& window, const SectionSchema& schema,
                                       Settings& settings, Prompts& prompts, EditorDialogs& dialogs,
                                       QWidget* parent)
    : QWidget(parent), editor_(schema, &window, settings, prompts, dialogs), prompts_(prompts) {
  setObjectName(Q(window.windowClass));
  setAttribute(Qt::WA_DeleteOnClose);
  editor_.GuardChanges = true;
  editor_.onClosed = [this](std::string_view windowClass) { emit Closed(Q(windowClass)); };
  editor_.onRowSelected = [this](int) {
    model_->Refresh();
    SelectCurrentRow(true);
  };
  BuildControls();
  Connect();
  AddUndo();
  Sync();
}

TSectionEditorForm::~TSectionEditorForm() {
  // The grid reads the editor, which goes before the base class deletes the
  // children: the grid goes first.
  delete ValuesEd;
  ValuesEd = nullptr;
  // A window destroyed without closing (its owner went first) still gives
  // its flag back.
  editor_.FormClose();
}

void TSectionEditorForm::BuildControls() {
  setWindowTitle(Q(editor_.Caption()));
  auto* layout = new QVBoxLayout(this);

  auto* lists = new QHBoxLayout;
  auto* maskColumn = new QVBoxLayout;
  MaskiLab = new QLabel(QString::fromUtf8("Маска:"), this);
  MaskiBox = List(this, "MaskiBox");
  MaskiLab->setBuddy(MaskiBox);
  maskColumn->addWidget(MaskiLab);
  maskColumn->addWidget(MaskiBox);
  auto* fileColumn = new QVBoxLayout;
  FilesLab = new QLabel(QString::fromUtf8("Файл записи:"), this);
  FilesBox = List(this, "FilesBox");
  FilesLab->setBuddy(FilesBox);
  fileColumn->addWidget(FilesLab);
  fileColumn->addWidget(FilesBox);
  lists->addLayout(maskColumn, 2);
  lists->addLayout(fileColumn, 1);
  layout->addLayout(lists);

  ValuesEd = new QTableView(this);
  ValuesEd->setObjectName("ValuesEd");
  model_ = new ValuesEdModel(editor_, this);
  delegate_ = new ValuesEdDelegate(this);
  ValuesEd->setModel(model_);
  ValuesEd->setItemDelegate(delegate_);
  ValuesEd->verticalHeader()->hide();
  ValuesEd->horizontalHeader()->setStretchLastSection(true);
  ValuesEd->setSelectionMode(QAbstractItemView::SingleSelection);
  ValuesEd->setSelectionBehavior(QAbstractItemView::SelectItems);
  ValuesEd->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  ValuesEd->setWordWrap(false);
  layout->addWidget(ValuesEd, 1);

  auto* buttons = new QHBoxLayout;
  SortBut = Button(this, "SortBut", "Отсортировать");
  ZashablonitBut = Button(this, "ZashablonitBut", "Зашаблонить");
  SaveBut = Button(this, "SaveBut", "Сохранить");
  CloseBut = Button(this, "CloseBut", "Закрыть");
  CreateBut = Button(this, "CreateBut", "Создать");
  DeleteBut = Button(this, "DeleteBut", "Удалить");
  for (QPushButton* b : {SortBut, ZashablonitBut, SaveBut, CloseBut, CreateBut, DeleteBut})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  auto* data = new QHBoxLayout;
  ExportBut = Button(this, "ExportBut", "Экспорт...");
  ImportBut = Button(this, "ImportBut", "Импорт...");
  TableBut = Button(this, "TableBut", "Таблица");
  for (QPushButton* b : {ExportBut, ImportBut, TableBut}) data->addWidget(b);
  data->addStretch(1);
  layout->addLayout(data);

  FitToRows(parentWidget());
}

void TSectionEditorForm::FitToRows(QWidget* frame) {
  // Compact rows: the font's height, not the style's roomier default.
  const QFontMetrics metrics = ValuesEd->fontMetrics();
  const int rowHeight = CompactRowHeight(metrics.lineSpacing());
  QHeaderView* rows = ValuesEd->verticalHeader();
  rows->setMinimumSectionSize(rowHeight);
  rows->setDefaultSectionSize(rowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // The name column fits the longest grid name and stays resizable.
  const int padding = 2 * (ValuesEd->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ValuesEd) + 4);
  int nameWidth = 0;
  for (const RowSpec& row : editor_.Schema().rows)
    nameWidth = std::max(nameWidth, metrics.horizontalAdvance(Q(row.name)));
  QHeaderView* columns = ValuesEd->horizontalHeader();
  columns->setSectionResizeMode(0, QHeaderView::Interactive);
  columns->resizeSection(0, nameWidth + padding);

  GridWindowMetrics m;
  m.rowCount = editor_.RowCount();
  m.rowHeight = rowHeight;
  const int gridFrame = 2 * ValuesEd->frameWidth();
  const QSize whole = layout()->sizeHint();
  m.chromeHeight = whole.height() - ValuesEd->sizeHint().height() + columns->sizeHint().height() + gridFrame;
  m.nameColumnWidth = nameWidth + padding;
  m.valueColumnWidth = metrics.averageCharWidth() * 32;
  const QMargins margins = layout()->contentsMargins();
  m.chromeWidth = margins.left() + margins.right() + gridFrame +
                  ValuesEd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ValuesEd);
  m.minWidth = whole.width();

  // The workspace: the frame's window area when the editor opens in one,
  // less the child window's title and border; else the screen's free part.
  WindowSize workspace{};
  if (const QScreen* screen = (frame ? frame : this)->screen()) {
    const QRect free = screen->availableGeometry();
    workspace = {free.width(), free.height()};
  }
  auto* area = frame ? frame->findChild<QMdiArea*>() : nullptr;
  if (area && frame->isVisible() && area->viewport()->height() > 0) {
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    workspace = {area->viewport()->width() - 2 * border, area->viewport()->height() - title - 2 * border};
  }
  const WindowSize size = GridWindowSize(m, workspace);
  openingSize_ = QSize(size.width, size.height);
  resize(openingSize_);
}

QSize TSectionEditorForm::sizeHint() const {
  // The frame's child window opens at its content's hint.
  return openingSize_.isValid() ? openingSize_ : QWidget::sizeHint();
}

void TSectionEditorForm::Connect() {
  connect(MaskiBox, &QComboBox::activated, this,
          [this](int index) { Run([this, index] { editor_.MaskiBoxClick(index); }); });
  connect(FilesBox, &QComboBox::activated, this,
          [this](int index) { Run([this, index] { editor_.FilesBoxClick(index); }); });
  // Each button that writes says in the main window's status bar what it
  // did. A save says so however it came about: the button, Ctrl+S, or Да
  // to the question about an edited record.
  editor_.onSaved = [this, clean = editor_.onSaved] {
    if (clean) clean();
    Report(SavedStatus(editor_.CurFile()));
  };
  connect(SaveBut, &QPushButton::clicked, this, [this] { Run([this] { editor_.SaveButClick(); }, true); });
  connect(ZashablonitBut, &QPushButton::clicked, this, [this] {
    Run([this] {
      if (editor_.ZashablonitButClick()) Report(TemplateSavedStatus(Cp1251ToUtf8(editor_.CurMask())));
    }, true);
  });
  connect(CreateBut, &QPushButton::clicked, this, [this] {
    Run([this] { if (editor_.CreateButClick()) Report(CreatedStatus(editor_.CurFile())); });
  });
  connect(DeleteBut, &QPushButton::clicked, this, [this] {
    Run([this] {
      const std::string file = editor_.CurFile();
      if (editor_.DeleteButClick()) Report(DeletedStatus(file));
    });
  });
  connect(SortBut, &QPushButton::clicked, this, [this] {
    Run([this] {
      if (editor_.SortButClick()) Report(SortedStatus(static_cast<std::int64_t>(editor_.RecordList().size())));
    });
  });
  connect(CloseBut, &QPushButton::clicked, this, &QWidget::close);
  connect(ExportBut, &QPushButton::clicked, this, [this] {
    Run([this] {
      if (ExportSectionToFile(editor_, prompts_))
        Report(ExportedStatus(static_cast<std::int64_t>(editor_.RecordList().size())));
    });
  });
  connect(ImportBut, &QPushButton::clicked, this, [this] {
    // The import reloads the section: an edited record is settled first.
    Run([this] {
      if (!editor_.MayLeaveRecord()) return;
      const auto choices = TImportOptionsForm::Ask(ImportTemplates(editor_), this);
      std::size_t written = 0;
      if (choices && ImportSectionFromFile(editor_, prompts_, *choices, &written))
        Report(ImportedStatus(static_cast<std::int64_t>(written)));
    });
  });
  connect(TableBut, &QPushButton::clicked, this, &TSectionEditorForm::OpenTable);
  AddShortcuts();
  connect(delegate_, &ValuesEdDelegate::EditButtonClicked, this, [this](int row) {
    Run([this, row] {
      editor_.SetCurrentRow(row);
      editor_.ValuesEdEditButtonClick();
    }, true);
  });
  connect(model_, &QAbstractItemModel::dataChanged, this, &TSectionEditorForm::ShowTitle);
  connect(ValuesEd->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!syncing_) editor_.SetCurrentRow(current.isValid() ? current.row() + 1 : 0);
          });
  connect(MaskiBox, &QComboBox::editTextChanged, this, &TSectionEditorForm::MarkMask);
}

void TSectionEditorForm::AddUndo() {
  UndoAction = new QAction(QString::fromUtf8("Отменить"), this);
  UndoAction->setObjectName("UndoAction");
  UndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoAction = new QAction(QString::fromUtf8("Вернуть"), this);
  RedoAction->setObjectName("RedoAction");
  RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* action : {UndoAction, RedoAction}) {
    // A text box keeps its own Ctrl+Z; everywhere else in the window the
    // keys undo cell edits.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setEnabled(false);
    addAction(action);
    ValuesEd->addAction(action);
  }
  ValuesEd->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(UndoAction, &QAction::triggered, this, [this] {
    CommitTyping();
    undo_.Undo();
  });
  connect(RedoAction, &QAction::triggered, this, [this] {
    CommitTyping();
    undo_.Redo();
  });
  connect(&undo_.Stack(), &QUndoStack::canUndoChanged, UndoAction, &QAction::setEnabled);
  connect(&undo_.Stack(), &QUndoStack::canRedoChanged, RedoAction, &QAction::setEnabled);
  connect(&undo_.Stack(), &QUndoStack::indexChanged, this, &TSectionEditorForm::ShowTitle);
  // Leaving a cell's text box ends its edit, which then can be undone.
  connect(delegate_, &ValuesEdDelegate::TypingFinished, this, [this] { editor_.FinishCellEdit(); });
  undo_.onRestored = [this](int) {
    Sync();
    SelectCurrentRow(true);
  };
}

void TSectionEditorForm::MarkMask() {
  const bool missing = !editor_.MaskTyped(S(MaskiBox->currentText()));
  if (MaskiBox->property("maskMissing").toBool() == missing) return;
  MaskiBox->setProperty("maskMissing", missing);
  MaskiBox->setStyleSheet(missing ? QStringLiteral("QComboBox { border: 2px solid #d00000; }") : QString());
}

void TSectionEditorForm::AddShortcuts() {
  // The keys press the buttons, so a disabled button's key does nothing and
  // Delete asks exactly as the button does. They act anywhere in the window
  // except Delete, which belongs to the grid: in a text box it deletes text.
  const auto press = [this](QKeySequence keys, QPushButton* button, QWidget* scope) {
    auto* shortcut = new QShortcut(keys, scope, [this, button] {
      CommitTyping();
      if (button->isEnabled()) button->click();
    });
    shortcut->setContext(scope == this ? Qt::WidgetWithChildrenShortcut : Qt::WidgetShortcut);
  };
  press(QKeySequence::Save, SaveBut, this);
  press(QKeySequence::New, CreateBut, this);
  press(QKeySequence::Delete, DeleteBut, ValuesEd);
  auto* find = new QShortcut(QKeySequence::Find, this, [this] {
    MaskiBox->setFocus(Qt::ShortcutFocusReason);
    MaskiBox->lineEdit()->selectAll();
  });
  find->setContext(Qt::WidgetWithChildrenShortcut);
}

template <typename Operation>
void TSectionEditorForm::Run(Operation operation, bool checksGrid) {
  if (closing_) return;
  operation();
  Sync();
  // After the grid was checked the grid has the focus, on the refused row
  // when a check failed; picking records leaves the focus in its list.
  if (checksGrid) SelectCurrentRow(true);
  if (editor_.ShouldClose()) close();
}

void TSectionEditorForm::Sync() {
  ++syncing_;
  ShowTitle();
  ShowList(MaskiBox, editor_.MaskiBoxItems(), editor_.MaskiBoxIndex());
  ShowList(FilesBox, editor_.FilesBoxItems(), editor_.FilesBoxIndex());
  model_->Refresh();
  SyncButtonRows();
  SaveBut->setEnabled(editor_.SaveEnabled());
  DeleteBut->setEnabled(editor_.DeleteEnabled());
  ZashablonitBut->setEnabled(editor_.ZashablonitEnabled());
  SelectCurrentRow(false);
  MarkMask();
  --syncing_;
}

void TSectionEditorForm::CommitTyping() {
  // Leaving a cell editor hands its text to the grid.
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused != ValuesEd && ValuesEd->isAncestorOf(focused)) ValuesEd->setFocus();
}

void TSectionEditorForm::ShowTitle() {
  const QString title = Q(editor_.Title());
  if (windowTitle() != title) setWindowTitle(title);
}

bool TSectionEditorForm::MayLeaveRecord() {
  if (closing_) return true;
  bool mayLeave = false;
  Run([this, &mayLeave] { mayLeave = editor_.MayLeaveRecord(); }, true);
  return mayLeave;
}

void TSectionEditorForm::SyncButtonRows() {
  // A button row carries its "..." while the table is active: its cell
  // editor stays open for that time.
  for (int r = 1; r <= editor_.RowCount(); ++r) {
    const QModelIndex index = model_->index(r - 1, 1);
    const bool open = ValuesEd->isPersistentEditorOpen(index);
    if (editor_.Row(r).hasButton && !open) {
      ValuesEd->openPersistentEditor(index);
      // The view selects an opened editor's whole text; a cell nobody is
      // typing in shows its value from the start, unselected.
      if (QLineEdit* line = ValuesEdDelegate::LineOf(ValuesEd->indexWidget(index))) {
        line->deselect();
        line->setCursorPosition(0);
      }
    } else if (!editor_.Row(r).hasButton && open)
      ValuesEd->closePersistentEditor(index);
  }
}

void TSectionEditorForm::SelectCurrentRow(bool focus) {
  ++syncing_;
  const int row = editor_.CurrentRow();
  if (row >= 1 && row <= editor_.RowCount()) {
    const QModelIndex cell = model_->index(row - 1, 1);
    if (ValuesEd->currentIndex() != cell) ValuesEd->setCurrentIndex(cell);
    ValuesEd->scrollTo(cell);
  } else if (ValuesEd->currentIndex().isValid()) {
    ValuesEd->selectionModel()->clear();
  }
  if (focus) ValuesEd->setFocus();
  --syncing_;
}

void TSectionEditorForm::ShowRecord(int index, int row) {
  // The section loads afresh, so an edited record is asked about first.
  CommitTyping();
  if (formShown_ && editor_.GuardChanges && !MayLeaveRecord()) return;
  formShown_ = true;
  Run(
      [&] {
        if (!editor_.FormShow()) return;
        if (index >= 0 && index < static_cast<int>(editor_.RecordList().size()))
          editor_.FilesBoxClick(index);
        editor_.SetCurrentRow(editor_.RecordLoaded() ? row : 0);
      },
      row > 0);
}

void TSectionEditorForm::Report(const std::string& text) {
  if (editor_.onStatus) editor_.onStatus(text);
}

void TSectionEditorForm::OpenTable() {
  if (closing_ || !formShown_) return;
  // The table writes record files: an edited record is settled first, and
  // edits made here while the table is open are asked about before the
  // table's writes are shown.
  if (!MayLeaveRecord()) return;
  // A window of its own beside the editor; what it writes, the editor shows
  // on its next pick, and at once for the record it shows now.
  auto* table = new TSectionTableForm(editor_.Schema(), editor_.SectionFolder(), windowTitle(),
                                      prompts_, nullptr);
  connect(table, &TSectionTableForm::Changed, this, [this] {
    Run([this] {
      if (editor_.MayLeaveRecord()) ReloadSection(editor_);
    });
  });
  connect(this, &QObject::destroyed, table, &QWidget::close);
  table->show();
}

void TSectionEditorForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (formShown_) return;
  formShown_ = true;
  const bool loaded = editor_.FormShow();
  Sync();
  // A missing section folder has been reported; the window goes once it
  // has finished showing.
  if (!loaded || editor_.ShouldClose())
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TSectionEditorForm::closeEvent(QCloseEvent* event) {
  CommitTyping();
  if (!closing_ && !MayLeaveRecord()) {
    event->ignore();
    return;
  }
  closing_ = true;
  editor_.FormClose();
  event->accept();
}

}  // namespace didevu
