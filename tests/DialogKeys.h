// The keyboard contract of every dialog: one default button that Return
// presses, and Esc closes the dialog as Cancel does.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace didevu::testing {

// Shows the dialog (not modally), checks that exactly one visible button is
// the default, presses Esc and checks that the dialog went as rejected.
inline void ExpectDefaultButtonAndEsc(QDialog& dialog) {
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  int defaults = 0;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->isVisible() && b->isDefault()) ++defaults;
  EXPECT_EQ(defaults, 1) << dialog.objectName().toStdString();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible()) << dialog.objectName().toStdString();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << dialog.objectName().toStdString();
}

}  // namespace didevu::testing
