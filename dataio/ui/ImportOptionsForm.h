// The choices asked before "Импорт...": how the file's lines find their
// records, and what becomes of the lines whose record the section lacks
// (refused, or made from one of the section's templates).
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "dataio/SectionFileActions.h"

class QComboBox;
class QRadioButton;

namespace didevu {

class TImportOptionsForm : public QDialog {
  Q_OBJECT
 public:
  // templates: ImportTemplates() of the section.
  explicit TImportOptionsForm(std::vector<std::string> templates, QWidget* parent = nullptr);

  QRadioButton* ByMaskRB;
  QRadioButton* ByNumberRB;
  QComboBox* TemplateBox;  // 0: refuse; k: the k-th template

  ImportChoices Choices() const;

  // Shows the dialog; nothing when the user cancelled.
  static std::optional<ImportChoices> Ask(std::vector<std::string> templates, QWidget* parent);

 private:
  std::vector<std::string> templates_;
};

}  // namespace didevu
