// One QApplication (offscreen) for the widget tests of a test program, and
// a way to let closing windows finish.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace didevu::testing {

inline void EnsureQApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "didevu_widget_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
}

// Runs what closing windows left to do: deferred deletions and queued calls.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace didevu::testing
