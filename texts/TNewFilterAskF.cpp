/*
 * A modal dialog that asks for a file mask and its description. OK goes through OkButClick, which
 * accepts only when the check handed to the constructor approves both texts; Cancel and Esc
 * reject. Ask builds the dialog on the stack, runs it with exec and, once it has been accepted,
 * reads both fields from the still-living dialog into a Filter.
 */
#include "texts/TNewFilterAskF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace didevu {

TNewFilterAskF::TNewFilterAskF(const std::string& presetMask, TextEditorHooks::FilterCheck okCheck,
                               QWidget* parent)
    : QDialog(parent), okCheck_(std::move(okCheck)) {
  setObjectName("TNewFilterAskF");
  setWindowTitle(QString::fromUtf8("Новый фильтр"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The preset mask fills the mask field, so the user edits it rather than typing from nothing; an
  // empty preset leaves the field blank.
  FilterEd = new QLineEdit(QString::fromStdString(presetMask), this);
  FilterEd->setObjectName("FilterEd");
  FilterDescEd = new QLineEdit(this);
  FilterDescEd->setObjectName("FilterDescEd");
  OkBut = new QPushButton("OK", this);
  OkBut->setObjectName("OkBut");
  OkBut->setDefault(true);  // Enter presses OK; Esc rejects (Cancel)
  CancelBut = new QPushButton(QString::fromUtf8("Отмена"), this);
  CancelBut->setObjectName("CancelBut");

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QString::fromUtf8("Фильтр"), this), 0, 0);
  grid->addWidget(FilterEd, 1, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("Описание фильтра"), this), 2, 0);
  grid->addWidget(FilterDescEd, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  grid->addLayout(buttons, 4, 0);
  // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  FilterEd->setMinimumWidth(280);

  connect(OkBut, &QPushButton::clicked, this, &TNewFilterAskF::OkButClick);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewFilterAskF::OkButClick() {
  // With no check given, OK accepts at once. When the check returns false the dialog stays open
  // with both texts intact, so they can be corrected.
  if (!okCheck_ || okCheck_(FilterEd->text().toStdString(), FilterDescEd->text().toStdString()))
    accept();
}

std::optional<Filter> TNewFilterAskF::Ask(const std::string& presetMask,
                                          const TextEditorHooks::FilterCheck& okCheck,
                                          QWidget* parent) {
  TNewFilterAskF dialog(presetMask, okCheck, parent);
  // Centred on the screen, not on the window that asked.
  dialog.adjustSize();
  // Both fields are read after exec returns, while the dialog still exists on this stack frame.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Filter{dialog.FilterEd->text().toStdString(), dialog.FilterDescEd->text().toStdString()};
}

}  // namespace didevu
