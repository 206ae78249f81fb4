/*
 * Show, ShowDestructive and ShowDetailed all pass through Ask, which builds a QMessageBox owned by
 * parent_, turns our button sets into Qt's standard buttons and turns the button the user pressed
 * back into an Answer. ChooseFolder, OpenFile and SaveFile use QFileDialog and pass its result to
 * Chosen. Chosen treats an empty path as no choice and gives the path in the platform's
 * separators. A caption comes from the caller, else from defaultCaption_, else from the
 * application's display name.
 */
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "platform/QtText.h"

namespace didevu {

namespace {

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  // Icon::None breaks out of the switch and lands here, so it shows a box without an icon.
  return QMessageBox::NoIcon;
}

// A chooser's answer in the platform's own form, without a trailing
// delimiter for folders.
std::optional<std::string> Chosen(const QString& path, bool folder) {
  // QFileDialog gives an empty string when the user cancels, so cancelling yields nothing.
  if (path.isEmpty()) return std::nullopt;
  QString native = QDir::toNativeSeparators(path);
  if (folder) {
    // Trailing separators are dropped, but a lone "/" stays and so does a drive root: "/home/u/"
    // becomes "/home/u", while "C:\" is kept because it ends in ":\".
    while (native.size() > 1 && native.endsWith(QDir::separator()) && !native.endsWith(QStringLiteral(":\\")))
      native.chop(1);
  }
  return S(native);
}

}  // namespace

QString QtPrompts::CaptionFor(const std::string& caption) const {
  if (!caption.empty()) return Q(caption);
  if (!defaultCaption_.isEmpty()) return defaultCaption_;
  return QGuiApplication::applicationDisplayName();
}

Answer QtPrompts::Show(Icon icon, const std::string& text, const std::string& caption, Buttons buttons) {
  return Ask(icon, text, caption, buttons, false);
}

Answer QtPrompts::ShowDestructive(Icon icon, const std::string& text, const std::string& caption,
                                  Buttons buttons) {
  return Ask(icon, text, caption, buttons, true);
}

Answer QtPrompts::ShowDetailed(Icon icon, const std::string& text, const std::string& detail,
                               const std::string& caption, Buttons buttons) {
  return Ask(icon, text, caption, buttons, false, detail);
}

Answer QtPrompts::Ask(Icon icon, const std::string& text, const std::string& caption, Buttons buttons,
                      bool safeDefault, const std::string& detail) {
  QMessageBox box(IconOf(icon), CaptionFor(caption), Q(text), QMessageBox::NoButton, parent_);
  if (!detail.empty()) box.setInformativeText(Q(detail));
  QMessageBox::StandardButtons standard;
  // The escape button answers Esc and the window's close button; each button set's safest choice
  // is used for it.
  QMessageBox::StandardButton escape = QMessageBox::NoButton;
  switch (buttons) {
    case Buttons::Ok:
      standard = QMessageBox::Ok;
      escape = QMessageBox::Ok;
      break;
    case Buttons::YesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      escape = QMessageBox::No;
      break;
    case Buttons::YesCancel:
      standard = QMessageBox::Yes | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case Buttons::YesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case Buttons::OkCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
  }
  box.setStandardButtons(standard);
  box.setEscapeButton(escape);
  // The escape button is the safe answer of every box with a choice.
  if (safeDefault && escape != QMessageBox::Ok) box.setDefaultButton(escape);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
  }
  // Closed some other way: the same as the escape button.
  if (escape == QMessageBox::No) return Answer::No;
  if (escape == QMessageBox::Cancel) return Answer::Cancel;
  return Answer::Ok;
}

void QtPrompts::Beep() { QApplication::beep(); }

std::optional<std::string> QtPrompts::ChooseFolder(const std::string& title, const std::string& startFolder) {
  return Chosen(QFileDialog::getExistingDirectory(parent_, Q(title), Q(startFolder)), true);
}

std::optional<std::string> QtPrompts::OpenFile(const std::string& title, const std::string& startFolder,
                                               const std::string& filter) {
  return Chosen(QFileDialog::getOpenFileName(parent_, Q(title), Q(startFolder), Q(filter)), false);
}

std::optional<std::string> QtPrompts::SaveFile(const std::string& title, const std::string& startFolder,
                                               const std::string& filter) {
  return Chosen(QFileDialog::getSaveFileName(parent_, Q(title), Q(startFolder), Q(filter)), false);
}

}  // namespace didevu
