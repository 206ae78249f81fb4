/*
 * A modal dialog that gathers ImportChoices. Two radio buttons pick matching by mask or by number,
 * and a combo's first item refuses missing records while each later item names a template. Ask
 * runs the dialog and returns the choices only when it is accepted. Choices maps the combo index
 * back into the template list.
 */
#include "dataio/ui/ImportOptionsForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/QtText.h"

namespace didevu {

TImportOptionsForm::TImportOptionsForm(std::vector<std::string> templates, QWidget* parent)
    : QDialog(parent), templates_(std::move(templates)) {
  setObjectName("TImportOptionsForm");
  setWindowTitle(QString::fromUtf8("Импорт в раздел"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* by = new QHBoxLayout;
  ByMaskRB = new QRadioButton(QString::fromUtf8("по маске"), this);
  ByMaskRB->setObjectName("ByMaskRB");
  // Mask matching is the default; the two radio buttons share a parent, so checking one clears the
  // other.
  ByMaskRB->setChecked(true);
  ByNumberRB = new QRadioButton(QString::fromUtf8("по номеру"), this);
  ByNumberRB->setObjectName("ByNumberRB");
  by->addWidget(ByMaskRB);
  by->addWidget(ByNumberRB);
  form->addRow(QString::fromUtf8("Искать записи:"), by);
  TemplateBox = new QComboBox(this);
  TemplateBox->setObjectName("TemplateBox");
  // Item 0 is the refusal and item k stands for templates_[k - 1], the offset that Choices undoes.
  TemplateBox->addItem(QString::fromUtf8("не создавать, отказать"));
  for (const std::string& name : templates_)
    TemplateBox->addItem(QString::fromUtf8("создать из шаблона ") + Q(name));
  form->addRow(QString::fromUtf8("Записи, которых нет в разделе:"), TemplateBox);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

ImportChoices TImportOptionsForm::Choices() const {
  ImportChoices choices;
  choices.by = ByNumberRB->isChecked() ? MatchBy::Number : MatchBy::Mask;
  const int k = TemplateBox->currentIndex();
  // Example: with templates "a" and "b", index 2 gives "b"; index 0, or -1 when nothing is
  // selected, leaves templateName empty, so missing records are refused.
  if (k >= 1 && static_cast<std::size_t>(k) <= templates_.size()) choices.templateName = templates_[k - 1];
  return choices;
}

std::optional<ImportChoices> TImportOptionsForm::Ask(std::vector<std::string> templates, QWidget* parent) {
  TImportOptionsForm form(std::move(templates), parent);
  // Cancel or closing the dialog returns no choices, so the caller imports nothing.
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Choices();
}

}  // namespace didevu
