/*
 * Builds the three small modal dialogs in code, ties each control to a logic object (TextAsker,
 * RawValueAsker, ValueSelector) and runs them through exec(). Each entry point (Ask, Edit, Choose)
 * first hands its arguments to the logic. It then copies the logic's state into the widgets, with
 * their signals blocked where a setter would echo back. After that it runs the dialog modally and,
 * after OK, reads the result from the logic. Whether OK is enabled, and whether a click closes the
 * dialog, is the logic's answer. The helpers give the three dialogs the same buttons, button row
 * and fixed size.
 */
#include "editors/ui/SmallDialogForms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/QtText.h"

namespace didevu {
namespace {

// The stretch takes the free width on the left, so the buttons sit at the right edge in the order
// given (OK, then Cancel).
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

}  // namespace

QPushButton* DialogButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  // With autoDefault off, a focused button does not take Enter; a dialog that wants Enter as OK
  // calls setDefault(true) on that button after this.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

void MakeFixedDialog(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  dialog->setModal(true);
  // Only a layout already set is fixed, so callers add their widgets first; SetFixedSize makes the
  // dialog take its layout's size hint and refuse resizing.
  if (dialog->layout()) dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// ---- TAskFnForm ---------------------------------------------------------

TAskFnForm::TAskFnForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TAskFnForm");
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(320);
  OkButn = DialogButton(this, "OkButn", "ОК");
  OkButn->setDefault(true);
  CancelButn = DialogButton(this, "CancelButn", "Отмена");
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addLayout(ButtonRow({OkButn, CancelButn}));
  MakeFixedDialog(this);
  // The caption is shown before the first Ask; Ask sets it again for each prompt.
  setWindowTitle(Q(logic_.Prompt()));

  // Every keystroke goes to the logic, and Sync then enables or disables OK from the new text.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    logic_.SetText(text.toStdString());
    Sync();
  });
  // Enter with a text is OK; with an empty box it does nothing, and no
  // button takes it either.
  connect(Edit1, &QLineEdit::returnPressed, this, [this] {
    if (logic_.EnterKey()) accept();
  });
  connect(OkButn, &QPushButton::clicked, this, [this] {
    if (logic_.OkClick()) accept();
  });
  connect(CancelButn, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs after each text change and once before the dialog opens.
void TAskFnForm::Sync() { OkButn->setEnabled(logic_.OkEnabled()); }

std::optional<std::string> TAskFnForm::Ask(const std::string& prompt, const std::string& text) {
  logic_.Show(prompt, text);
  setWindowTitle(Q(logic_.Prompt()));
  Label1->setText(Q(logic_.Prompt()));
  {
    // Without the blocker, setting the starting text would call SetText and Sync; the logic
    // already has that text from Show, and Sync runs just below.
    QSignalBlocker block(Edit1);
    Edit1->setText(Q(logic_.Text()));
    // Selecting all lets the first keystroke replace the proposed text.
    Edit1->selectAll();
  }
  Sync();
  Edit1->setFocus();
  // Escape, the close button and Cancel all reject, so each of them returns nothing.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return logic_.Answer();
}

// ---- TUncAskF -----------------------------------------------------------

TUncAskF::TUncAskF(Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), logic_(settings, prompts) {
  setObjectName("TUncAskF");
  setWindowTitle(Q(kUncAskCaption));
  auto* layout = new QVBoxLayout(this);
  InfoLab = new QLabel(this);
  InfoLab->setObjectName("InfoLab");
  SaveRB = new QRadioButton(QString::fromUtf8("Сохранить в файл"), this);
  SaveRB->setObjectName("SaveRB");
  LoadRB = new QRadioButton(QString::fromUtf8("Загрузить из файла"), this);
  LoadRB->setObjectName("LoadRB");
  // Only SaveRB's toggled is connected: the two radios share a parent and are exclusive, so
  // checking LoadRB unchecks SaveRB and reports false.
  SaveRB->setChecked(logic_.SaveMode());
  LoadRB->setChecked(!logic_.SaveMode());
  OkBut = DialogButton(this, "OkBut", "ОК");
  OkBut->setDefault(true);
  CancelBut = DialogButton(this, "CancelBut", "Отмена");
  layout->addWidget(InfoLab);
  layout->addWidget(SaveRB);
  layout->addWidget(LoadRB);
  layout->addLayout(ButtonRow({OkBut, CancelBut}));
  setMinimumWidth(280);
  MakeFixedDialog(this);

  // The choice is kept from one use to the next, Cancel or not.
  connect(SaveRB, &QRadioButton::toggled, this, [this](bool save) { logic_.SetSaveMode(save); });
  connect(OkBut, &QPushButton::clicked, this, &TUncAskF::OkButClick);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TUncAskF::OkButClick() {
  // A cancelled file dialog, or a refused file of another length, keeps
  // the dialog open.
  if (logic_.OkClick()) accept();
}

std::optional<Bytes> TUncAskF::Edit(const Bytes& value, std::size_t length) {
  logic_.SetValue(value, length);
  InfoLab->setText(Q(logic_.InfoText()));
  // The radio buttons keep the last choice.
  SaveRB->setChecked(logic_.SaveMode());
  LoadRB->setChecked(!logic_.SaveMode());
  if (exec() != QDialog::Accepted) return std::nullopt;
  // Even after OK, save mode returns nothing, and so does load mode when no file was loaded.
  if (logic_.SaveMode() || !logic_.Loaded()) return std::nullopt;
  return logic_.Value();
}

// ---- TValueSelectorF ------------------------------------------------------

TValueSelectorF::TValueSelectorF(QWidget* parent) : QDialog(parent) {
  setObjectName("TValueSelectorF");
  setWindowTitle(Q(kValueSelectorCaption));
  auto* layout = new QVBoxLayout(this);
  Selector = new QComboBox(this);
  Selector->setObjectName("Selector");
  // Editable so a value off the list can be typed; NoInsert keeps typed text out of the item list.
  Selector->setEditable(true);
  Selector->setInsertPolicy(QComboBox::NoInsert);
  Selector->setMinimumContentsLength(32);
  Selector->setMaxVisibleItems(24);
  OkBut = DialogButton(this, "OkBut", "ОК");
  OkBut->setDefault(true);
  CancelBut = DialogButton(this, "CancelBut", "Отмена");
  layout->addWidget(Selector);
  layout->addLayout(ButtonRow({OkBut, CancelBut}));
  MakeFixedDialog(this);

  // activated fires only on a user's pick, not on setCurrentIndex below; typed text reaches the
  // logic only at OK.
  connect(Selector, &QComboBox::activated, this, [this](int index) { logic_.SelectItem(index); });
  connect(OkBut, &QPushButton::clicked, this, [this] {
    // Whatever the box shows, picked or typed, is what the logic answers with.
    logic_.SetText(Selector->currentText().toStdString());
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TValueSelectorF::Choose(const std::string& items, int index) {
  logic_.Show(items, index);
  {
    QSignalBlocker block(Selector);
    Selector->clear();
    for (const auto& item : logic_.Items()) Selector->addItem(Q(item));
    Selector->setCurrentIndex(logic_.SelectedIndex());
    // Set after the index, so the logic's text, not the picked item's, ends up in the edit line.
    Selector->setEditText(Q(logic_.Text()));
  }
  Selector->setFocus();
  // Cancel returns the kChooseCancelled text rather than an empty optional, so the result stays a
  // plain string.
  if (exec() != QDialog::Accepted) return std::string(kChooseCancelled);
  return logic_.OkClick();
}

}  // namespace didevu
