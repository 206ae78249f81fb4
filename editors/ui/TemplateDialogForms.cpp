/*
 * Builds the two template dialogs and ties their widgets to TemplateNamer and TemplateChooser,
 * which share one TemplateDialogState with the form. An entry point puts the caller's folder into
 * that state and calls logic_.Show(). It then fills the list from the logic's Items() and runs the
 * dialog. After accept it returns state_.ShabPath as it stands. Widgets are updated with their
 * signals blocked, so that only the user's actions reach the logic.
 */
#include "editors/ui/TemplateDialogForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/ui/SmallDialogForms.h"
#include "platform/QtText.h"

namespace didevu {
namespace {

// Both dialogs use the same list: one item at a time, and room for several names.
QListWidget* TemplateList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName("ShabList");
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setMinimumSize(300, 220);
  return list;
}

// Blocked so clearing and refilling report no selection change; in TCheckShablF that change would
// call ClickItem.
void ShowItems(QListWidget* list, const std::vector<std::string>& items) {
  QSignalBlocker block(list);
  list->clear();
  for (const auto& item : items) list->addItem(Q(item));
}

}  // namespace

// ---- TShablonimF --------------------------------------------------------

TShablonimF::TShablonimF(TemplateDialogState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent), state_(state), logic_(state, prompts) {
  setObjectName("TShablonimF");
  setWindowTitle(Q(kShablonimCaption));
  auto* layout = new QVBoxLayout(this);
  InfoLab = new QLabel(Q(kShablonimLabel), this);
  ShabNamEd = new QLineEdit(this);
  ShabNamEd->setObjectName("ShabNamEd");
  ShabList = TemplateList(this);
  OkBut = DialogButton(this, "OkBut", "ОК");
  CancelBut = DialogButton(this, "CancelBut", "Отмена");
  DelBut = DialogButton(this, "DelBut", "Удалить");
  OkBut->setDefault(true);
  layout->addWidget(InfoLab);
  layout->addWidget(ShabNamEd);
  layout->addWidget(ShabList);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DelBut);
  buttons->addStretch(1);
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  MakeFixedDialog(this);
  // Tab goes as the buttons stand: Удалить first.
  setTabOrder(ShabList, DelBut);
  setTabOrder(DelBut, OkBut);
  setTabOrder(OkBut, CancelBut);

  // The typed name goes to the logic; Sync then moves the list selection and the button states to
  // follow it.
  connect(ShabNamEd, &QLineEdit::textChanged, this, [this](const QString& text) {
    logic_.SetName(text.toStdString());
    Sync();
  });
  // A click copies the item's name into the box. The blocker stops textChanged from sending that
  // name back through SetName.
  connect(ShabList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    logic_.ClickItem(ShabList->row(item));
    QSignalBlocker block(ShabNamEd);
    ShabNamEd->setText(Q(logic_.Name()));
    Sync();
  });
  connect(OkBut, &QPushButton::clicked, this, [this] {
    if (logic_.OkClick()) accept();
  });
  // Return presses OK, the default button, when OK can be pressed.
  connect(DelBut, &QPushButton::clicked, this, [this] {
    // The logic's items change on a delete, so the list and name box are read again.
    logic_.DelClick();
    Fill();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs when the dialog opens and after each delete.
void TShablonimF::Fill() {
  ShowItems(ShabList, logic_.Items());
  {
    QSignalBlocker block(ShabNamEd);
    ShabNamEd->setText(Q(logic_.Name()));
  }
  Sync();
}

void TShablonimF::Sync() {
  {
    QSignalBlocker block(ShabList);
    const int selected = logic_.SelectedIndex();
    // A negative index clears both the selection and the current row, so no item stays marked once
    // the logic drops its choice.
    if (selected >= 0) {
      ShabList->setCurrentRow(selected);
    } else {
      ShabList->clearSelection();
      ShabList->setCurrentRow(-1);
    }
  }
  OkBut->setEnabled(logic_.OkEnabled());
  DelBut->setEnabled(logic_.DelEnabled());
}

std::optional<std::string> TShablonimF::NameTemplate(const std::string& shabFolder) {
  // Set before Show, which takes no folder, so the logic lists the templates of this folder.
  state_.ShabFolder = shabFolder;
  logic_.Show();
  Fill();
  ShabNamEd->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return state_.ShabPath;
}

// ---- TCheckShablF -------------------------------------------------------

TCheckShablF::TCheckShablF(TemplateDialogState& state, QWidget* parent)
    : QDialog(parent), state_(state), logic_(state) {
  setObjectName("TCheckShablF");
  setWindowTitle(Q(kCheckShablCaption));
  auto* layout = new QVBoxLayout(this);
  ShabList = TemplateList(this);
  OkBut = DialogButton(this, "OkBut", "ОК");
  CancelBut = DialogButton(this, "CancelBut", "Отмена");
  OkBut->setDefault(true);
  layout->addWidget(ShabList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  MakeFixedDialog(this);

  // A pick with the keyboard counts as much as a click.
  connect(ShabList, &QListWidget::itemSelectionChanged, this, [this] {
    const auto selected = ShabList->selectedItems();
    // An empty selection, as after clearing, leaves the logic's choice as it was.
    if (selected.isEmpty()) return;
    logic_.ClickItem(ShabList->row(selected.front()));
    OkBut->setEnabled(logic_.OkEnabled());
  });
  connect(OkBut, &QPushButton::clicked, this, [this] {
    if (logic_.OkClick()) accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> TCheckShablF::ChooseTemplate(const std::string& shabFolder) {
  state_.ShabFolder = shabFolder;
  logic_.Show();
  ShowItems(ShabList, logic_.Items());
  // No item is selected yet, so OK starts as the logic reports it for a fresh list.
  OkBut->setEnabled(logic_.OkEnabled());
  if (exec() != QDialog::Accepted) return std::nullopt;
  return state_.ShabPath;
}

}  // namespace didevu
