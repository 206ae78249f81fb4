/*
 * Wraps TASoundEditorF in a fixed-size Qt dialog. Each user pick or click goes through Act, which
 * calls one logic operation and then Sync. Sync redraws the title, both lists, the grid and the
 * button states entirely from the logic's state. Typing in the grid's value column is passed on to
 * SetValue cell by cell. The syncing_ flag keeps the texts Sync writes into the grid from being
 * fed back as edits. Cancel, Esc and the title bar's close all reach reject, which lets MayClose
 * decide whether the dialog closes and whether the list is kept.
 */
#include "sounds/ui/TASoundEditorForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/ui/SmallDialogForms.h"  // DialogButton, MakeFixedDialog
#include "platform/QtText.h"

namespace didevu {

TASoundEditorForm::TASoundEditorForm(const std::string& programFolder, Prompts& prompts,
                                     EditorDialogs& dialogs, QWidget* parent)
    : QDialog(parent), logic_(programFolder, prompts, dialogs) {
  setObjectName("TASoundEditorF");
  setWindowTitle(Q(kSoundEditorCaption));
  // Turns on the questions before leaving an edited sound. The logic alone leaves them off.
  logic_.GuardChanges = true;

  MaskiBox = new QComboBox(this);
  MaskiBox->setObjectName("MaskiBox");
  FilesBox = new QComboBox(this);
  FilesBox->setObjectName("FilesBox");
  for (QComboBox* box : {MaskiBox, FilesBox}) {
    box->setMinimumWidth(220);
    box->setMaxVisibleItems(20);
  }

  // Four fixed rows and two columns. Column 0 holds the read-only field names, and column 1 holds
  // the editable values that map to logic rows 1..4.
  ValuesEd = new QTableWidget(4, 2, this);
  ValuesEd->setObjectName("ValuesEd");
  ValuesEd->setHorizontalHeaderLabels({QString::fromUtf8("Имя поля"), QString::fromUtf8("Значение")});
  ValuesEd->verticalHeader()->hide();
  ValuesEd->horizontalHeader()->setStretchLastSection(true);
  ValuesEd->setColumnWidth(0, 110);
  ValuesEd->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int r = 0; r < 4; ++r) {
    auto* name = new QTableWidgetItem(Q(kSoundRowNames[static_cast<std::size_t>(r)]));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ValuesEd->setItem(r, 0, name);
    ValuesEd->setItem(r, 1, new QTableWidgetItem);
  }
  // The height fits the header, four default rows and a small margin, so the grid never scrolls.
  ValuesEd->setFixedSize(460, ValuesEd->horizontalHeader()->sizeHint().height() +
                                  4 * ValuesEd->verticalHeader()->defaultSectionSize() + 4);

  SaveBut = DialogButton(this, "SaveBut", "Запомнить");
  OkBut = DialogButton(this, "OkBut", "ОК");
  CacelBut = DialogButton(this, "CacelBut", "Отмена");
  OkBut->setDefault(true);
  CreateBut = DialogButton(this, "CreateBut", "Создать");
  DeleteBut = DialogButton(this, "DeleteBut", "Удалить");
  ZashablonitBut = DialogButton(this, "ZashablonitBut", "Зашаблонить");
  ToNumerBut = DialogButton(this, "ToNumerBut", "...");
  ToNumerBut->setFixedWidth(32);
  UpBut = new QToolButton(this);
  UpBut->setObjectName("UpBut");
  UpBut->setArrowType(Qt::UpArrow);
  DownBut = new QToolButton(this);
  DownBut->setObjectName("DownBut");
  DownBut->setArrowType(Qt::DownArrow);
  // Every button takes the focus when clicked, so a cell being edited hands
  // its text over before the click acts.
  UpBut->setFocusPolicy(Qt::StrongFocus);
  DownBut->setFocusPolicy(Qt::StrongFocus);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(QString::fromUtf8("Код:"), this), 0, 0);
  lists->addWidget(new QLabel(QString::fromUtf8("Номер и текст элемента:"), this), 0, 1);
  lists->addWidget(MaskiBox, 1, 0);
  lists->addWidget(FilesBox, 1, 1);

  auto* moves = new QHBoxLayout;
  moves->addWidget(UpBut);
  moves->addWidget(DownBut);
  moves->addWidget(ToNumerBut);
  moves->addStretch(1);
  moves->addWidget(SaveBut);
  moves->addWidget(CreateBut);
  moves->addWidget(DeleteBut);
  moves->addWidget(ZashablonitBut);

  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  closing->addWidget(OkBut);
  closing->addWidget(CacelBut);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(ValuesEd);
  layout->addLayout(moves);
  layout->addLayout(closing);
  MakeFixedDialog(this);
  // Tab follows the rows as they stand, not the order the buttons were made in.
  QWidget* const chain[] = {ValuesEd,  UpBut,     DownBut,        ToNumerBut, SaveBut,
                            CreateBut, DeleteBut, ZashablonitBut, OkBut,      CacelBut};
  // Each adjacent pair is linked in turn, so the chain runs ValuesEd, UpBut, …, CacelBut.
  for (std::size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);

  connect(ValuesEd, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Sync writes every value cell, and each write fires itemChanged. Without this guard, the
    // writes would go back through SetValue while the grid is being redrawn.
    if (syncing_ || item->column() != 1) return;
    logic_.SetValue(item->row() + 1, S(item->text()));
    ShowTitle();
  });
  // Only the activated signal is handled, which is a user pick. The index changes that Sync makes
  // do not call the logic.
  connect(MaskiBox, &QComboBox::activated, this, [this](int i) { Act([&] { logic_.MaskiBoxClick(i); }); });
  connect(FilesBox, &QComboBox::activated, this, [this](int i) { Act([&] { logic_.FilesBoxClick(i); }); });
  connect(SaveBut, &QPushButton::clicked, this, [this] { Act([&] { logic_.SaveButClick(); }); });
  connect(CreateBut, &QPushButton::clicked, this, [this] { Act([&] { logic_.CreateButClick(); }); });
  connect(DeleteBut, &QPushButton::clicked, this, [this] { Act([&] { logic_.DeleteButClick(); }); });
  connect(UpBut, &QToolButton::clicked, this, [this] { Act([&] { logic_.UpButClick(); }); });
  connect(DownBut, &QToolButton::clicked, this, [this] { Act([&] { logic_.DownButClick(); }); });
  connect(ToNumerBut, &QPushButton::clicked, this, [this] { Act([&] { logic_.ToNumerButClick(); }); });
  connect(ZashablonitBut, &QPushButton::clicked, this,
          [this] { Act([&] { logic_.ZashablonitButClick(); }); });
  connect(OkBut, &QPushButton::clicked, this, [this] {
    bool close = false;
    // accept() is called only when the logic says the dialog closes. Otherwise Sync has already
    // shown the refused row.
    Act([&] { close = logic_.OkButClick(); });
    if (close) accept();
  });
  // Cancel goes through the overridden reject, so it is asked about the same way as Esc and the
  // close button.
  connect(CacelBut, &QPushButton::clicked, this, &QDialog::reject);
}

template <typename F>
void TASoundEditorForm::Act(F&& f) {
  f();
  Sync();
}

void TASoundEditorForm::FillList(QComboBox* box, const std::vector<std::string>& items, int index) {
  // Blocks the box's signals while it is cleared and refilled. An index of -1, when nothing is
  // current, leaves both boxes without a selection.
  QSignalBlocker block(box);
  box->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts.push_back(Q(item));
  box->addItems(texts);
  box->setCurrentIndex(index);
}

void TASoundEditorForm::ShowTitle() { setWindowTitle(Q(logic_.Title())); }

void TASoundEditorForm::reject() {
  if (!logic_.MayClose()) {
    Sync();  // a refused sound shows its row
    return;
  }
  // After a Yes in MayClose, the flag is set and the dialog is accepted, so Edit still returns the
  // list.
  if (logic_.ResultFlag())
    QDialog::accept();
  else
    QDialog::reject();
}

void TASoundEditorForm::Sync() {
  ShowTitle();
  syncing_ = true;
  FillList(MaskiBox, logic_.MaskiBoxItems(), logic_.ItemIndex());
  FillList(FilesBox, logic_.FilesBoxItems(), logic_.ItemIndex());
  for (int r = 1; r <= 4; ++r) ValuesEd->item(r - 1, 1)->setText(Q(logic_.Value(r)));
  // Moves the cursor onto the cell a failed check pointed at. Row 0 means no such cell.
  if (logic_.SelectedRow() > 0) ValuesEd->setCurrentCell(logic_.SelectedRow() - 1, 1);
  // The flag is cleared before the button states change, because those changes do not touch the
  // grid.
  syncing_ = false;
  SaveBut->setEnabled(logic_.SaveEnabled());
  DeleteBut->setEnabled(logic_.DeleteEnabled());
  ZashablonitBut->setEnabled(logic_.ZashablonitEnabled());
  ToNumerBut->setEnabled(logic_.ToNumerEnabled());
  UpBut->setEnabled(logic_.UpEnabled());
  DownBut->setEnabled(logic_.DownEnabled());
}

void TASoundEditorForm::Load(const Bytes& bytes) {
  logic_.SetInput(bytes);
  logic_.FormShow();
  Sync();
}

std::optional<Bytes> TASoundEditorForm::Edit(const Bytes& bytes) {
  Load(bytes);
  // Closing by any way other than OK or a Yes in MayClose clears the result flag, so the result is
  // nothing.
  if (exec() != QDialog::Accepted) logic_.CacelButClick();
  if (!logic_.ResultFlag()) return std::nullopt;
  return logic_.FormClose();
}

}  // namespace didevu
