// The Qt prompts: each kind of box with its caption, icon and buttons, and
// the answer of the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "QtTestApp.h"
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"

namespace didevu {
namespace {

// Creates the application once through the test helper, so every test can call this first. The
// cast is needed because instance() returns a QCoreApplication pointer.
QApplication& App() {
  testing::EnsureQApplication();
  return *static_cast<QApplication*>(QApplication::instance());
}

// What the timer callback copied off the box before pressing its button; tests read it once the
// blocking prompt call has returned.
struct SeenBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QString yesText;  // without its mnemonic
  QString informative;
};

// One record shared by all tests, cleared on each PressOnNextBox.
SeenBox& Seen() {
  static SeenBox seen;
  return seen;
}

// Notes the box that is about to open and presses `press` on it (Esc when
// NoButton).
void PressOnNextBox(QMessageBox::StandardButton press) {
  // Cleared now as well, so a box that never opens leaves empty fields that fail the checks
  // instead of the previous box's values.
  Seen() = {};
  // A zero-delay timer fires only once an event loop runs, which here is the modal box's own loop,
  // so the box is by then the active modal widget.
  QTimer::singleShot(0, [press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no modal message box open, nothing is recorded and nothing is pressed.
    if (!box) return;
    Seen() = {};
    Seen().title = box->windowTitle();
    Seen().text = box->text();
    Seen().icon = box->icon();
    Seen().buttons = box->standardButtons();
    Seen().informative = box->informativeText();
    // Stored as a standard button so a test can compare it with QMessageBox::No or Cancel; it
    // stays NoButton when the box has no default.
    if (QPushButton* d = box->defaultButton()) Seen().defaultButton = box->standardButton(d);
    // Button texts may carry an & before the mnemonic letter, so "&Yes" is stored as "Yes".
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) Seen().yesText = yes->text().remove('&');
    // Escape answers with the box's escape button, which is how the rows without a press still get
    // Ok, No or Cancel.
    if (press == QMessageBox::NoButton) QTest::keyClick(box, Qt::Key_Escape);
    else box->button(press)->click();
  });
}

TEST(QtPrompts, ShowsEachBoxAndReturnsThePressedButton) {
  App();
  QtPrompts prompts;
  struct Case {
    Icon icon;
    Buttons buttons;
    QMessageBox::StandardButton press;
    Answer answer;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButtons qtButtons;
  };
  // Each row holds the prompt's icon and buttons, the button to press, the expected answer, then
  // the Qt icon and buttons the box must show. Escape on Ok gives Ok, on YesNo gives No, and on
  // YesNoCancel gives Cancel.
  const Case cases[] = {
      {Icon::Error, Buttons::Ok, QMessageBox::Ok, Answer::Ok, QMessageBox::Critical, QMessageBox::Ok},
      {Icon::Error, Buttons::Ok, QMessageBox::NoButton, Answer::Ok, QMessageBox::Critical, QMessageBox::Ok},
      {Icon::Question, Buttons::YesNo, QMessageBox::No, Answer::No, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {Icon::Question, Buttons::YesNo, QMessageBox::NoButton, Answer::No, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {Icon::Warning, Buttons::YesCancel, QMessageBox::Yes, Answer::Yes, QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::Cancel},
      {Icon::Information, Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel, QMessageBox::Information,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {Icon::None, Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel, QMessageBox::NoIcon,
       QMessageBox::Ok | QMessageBox::Cancel},
  };
  for (const auto& c : cases) {
    PressOnNextBox(c.press);
    // The int of the button set names the failing row in the message.
    EXPECT_EQ(prompts.Show(c.icon, "Текст", "Ошибка!", c.buttons), c.answer) << int(c.buttons);
    EXPECT_EQ(Seen().title, "Ошибка!");
    EXPECT_EQ(Seen().text, "Текст");
    EXPECT_EQ(Seen().icon, c.qtIcon) << int(c.buttons);
    EXPECT_EQ(Seen().buttons, c.qtButtons) << int(c.buttons);
  }
}

TEST(QtPrompts, ABoxWithoutCaptionBearsTheApplicationTitle) {
  App();
  // A box shown with an empty caption must bear this display name, trailing space included.
  QApplication::setApplicationDisplayName(QStringLiteral("Редактор части ресурсов ДМ "));
  QtPrompts prompts;
  PressOnNextBox(QMessageBox::Ok);
  EXPECT_EQ(prompts.Show(Icon::Information, "ДМ найдены по пути...C:\\", {}, Buttons::Ok), Answer::Ok);
  EXPECT_EQ(Seen().title, "Редактор части ресурсов ДМ ");
  EXPECT_EQ(Seen().text, "ДМ найдены по пути...C:\\");

  // Once a default caption is set, it replaces the display name, and Note opens a box without an
  // icon.
  prompts.SetDefaultCaption(QStringLiteral("Своё"));
  PressOnNextBox(QMessageBox::Ok);
  prompts.Note("x");
  EXPECT_EQ(Seen().title, "Своё");
  EXPECT_EQ(Seen().icon, QMessageBox::NoIcon);
}

// The line that explains a message is the box's informative text, under
// the message itself.
TEST(QtPrompts, ADetailIsTheInformativeTextUnderTheMessage) {
  App();
  QtPrompts prompts;
  PressOnNextBox(QMessageBox::Ok);
  // Called through the Prompts base reference, so ShowDetailed is reached through the interface.
  Prompts& shown = prompts;
  EXPECT_EQ(shown.ShowDetailed(Icon::Error, "Неправильный формат.", "«Count»: целое число"), Answer::Ok);
  EXPECT_EQ(Seen().text, "Неправильный формат.");
  EXPECT_EQ(Seen().informative, "«Count»: целое число");
  EXPECT_EQ(Seen().icon, QMessageBox::Critical);
  PressOnNextBox(QMessageBox::Ok);
  prompts.Error("Без пояснения");
  // A plain Error call leaves the informative text empty.
  EXPECT_EQ(Seen().informative, QString());
}

// A question whose Yes destroys something has the safe button as its
// default, so that Return keeps the data; other questions keep Qt's default.
TEST(QtPrompts, DestructiveQuestionsDefaultToTheSafeButton) {
  App();
  QtPrompts prompts;
  // Escape on each destructive box answers with its safe button, No or Cancel.
  PressOnNextBox(QMessageBox::NoButton);
  EXPECT_EQ(prompts.ShowDestructive(Icon::Question, "Удалить?", {}, Buttons::YesNo), Answer::No);
  EXPECT_EQ(Seen().defaultButton, QMessageBox::No);
  PressOnNextBox(QMessageBox::NoButton);
  prompts.ShowDestructive(Icon::Warning, "Перезаписать?", {}, Buttons::YesCancel);
  EXPECT_EQ(Seen().defaultButton, QMessageBox::Cancel);
  PressOnNextBox(QMessageBox::NoButton);
  prompts.Show(Icon::Question, "Выйти?", {}, Buttons::YesNo);
  // Only inequality is checked, because the default for an ordinary question is left to Qt.
  EXPECT_NE(Seen().defaultButton, QMessageBox::No);
}

TEST(QtPrompts, StandardButtonsReadRussianWithQtsTranslation) {
  QApplication& app = App();
  // InstallQtRussian reports whether the translation loaded; without it the Yes button keeps its
  // English text, so the test is skipped instead of failed.
  if (!InstallQtRussian(app)) GTEST_SKIP() << "Qt's Russian translation is not installed";
  QtPrompts prompts;
  PressOnNextBox(QMessageBox::Yes);
  EXPECT_EQ(prompts.Show(Icon::Question, "?", {}, Buttons::YesNo), Answer::Yes);
  // Compared without the ampersand that PressOnNextBox strips.
  EXPECT_EQ(Seen().yesText, QString::fromUtf8("Да"));
}

}  // namespace
}  // namespace didevu
