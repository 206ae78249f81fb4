// The three small modal dialogs of the section editors: one line of text
// (TAskFnForm), a raw value saved to or loaded from a file (TUncAskF) and
// one text out of a list (TValueSelectorF). Each shows its logic class's
// state and forwards typing and clicks; each is made once and reused.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "editors/SmallDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace didevu {

// A dialog button that never acts on Enter by itself: where Enter means OK,
// the dialog says so. Shared by the editors' dialogs.
QPushButton* DialogButton(QWidget* parent, const char* name, const char* caption);

// Fixed border; centred on the screen when shown without an owner.
void MakeFixedDialog(QDialog* dialog);

class TAskFnForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAskFnForm(QWidget* parent = nullptr);

  // Shows the prompt as caption and label; the typed text after OK,
  // nothing after Cancel.
  std::optional<std::string> Ask(const std::string& prompt, const std::string& text = {});

  TextAsker& Logic() { return logic_; }

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* OkButn;
  QPushButton* CancelButn;

 private:
  void Sync();
  TextAsker logic_;
};

class TUncAskF : public QDialog {
  Q_OBJECT
 public:
  TUncAskF(Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

  // The loaded file's bytes after OK in load mode; nothing after a save to
  // a file or Cancel.
  std::optional<Bytes> Edit(const Bytes& value, std::size_t length);

  RawValueAsker& Logic() { return logic_; }

  QLabel* InfoLab;
  QRadioButton* SaveRB;
  QRadioButton* LoadRB;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 private:
  void OkButClick();
  RawValueAsker logic_;
};

class TValueSelectorF : public QDialog {
  Q_OBJECT
 public:
  explicit TValueSelectorF(QWidget* parent = nullptr);

  // items: lines separated by carriage returns; index: the line shown
  // first. The picked or typed text after OK, "\r" after Cancel.
  std::string Choose(const std::string& items, int index);

  ValueSelector& Logic() { return logic_; }

  QComboBox* Selector;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 private:
  ValueSelector logic_;
};

}  // namespace didevu
