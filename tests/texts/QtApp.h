// One QApplication for the widget tests of this folder (offscreen).
#pragma once

#include <QApplication>

inline void EnsureQtApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "texts_ui_test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}
