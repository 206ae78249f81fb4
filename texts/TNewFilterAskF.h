// "Новый фильтр": asks for a file mask and its description. The OK button
// runs the check the text editor hands in and stays open when it fails.
#pragma once

#include <QDialog>
#include <optional>

#include "texts/TextEditor.h"

class QLineEdit;
class QPushButton;

namespace didevu {

class TNewFilterAskF : public QDialog {
  Q_OBJECT
 public:
  TNewFilterAskF(const std::string& presetMask, TextEditorHooks::FilterCheck okCheck,
                 QWidget* parent = nullptr);

  // Shows the dialog modally; the filter typed, or nothing on Cancel.
  static std::optional<Filter> Ask(const std::string& presetMask,
                                   const TextEditorHooks::FilterCheck& okCheck, QWidget* parent);

  QLineEdit* FilterEd;
  QLineEdit* FilterDescEd;
  QPushButton* OkBut;
  QPushButton* CancelBut;

  void OkButClick();

 private:
  TextEditorHooks::FilterCheck okCheck_;
};

}  // namespace didevu
