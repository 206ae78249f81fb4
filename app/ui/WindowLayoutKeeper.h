// Gives every window class its remembered size and place: an application
// event filter that, when one of our windows (a dialog, a tool window, an
// MDI child) shows for the first time, puts it where its class was last
// closed, and remembers the place again when it hides. Our window classes
// are the widgets named "T...": section editors by their class name,
// dialogs and tool windows by theirs. The main window keeps its place in
// DiDevu.ini; the progress and status notices stay where they open.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include "app/WindowPlace.h"

class QWidget;

namespace didevu {

class WindowLayoutKeeper : public QObject {
  Q_OBJECT
 public:
  explicit WindowLayoutKeeper(std::string layoutPath, QObject* parent = nullptr);
  ~WindowLayoutKeeper() override;

  // The class whose place a window keeps; empty for windows that keep none.
  static QString WindowClassOf(const QWidget* window);

  const WindowLayout& Layout() const { return layout_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore(QWidget* window, const QString& windowClass);
  void Store(QWidget* window, const QString& windowClass);

  WindowLayout layout_;
  // The windows already placed: a window shown again after hiding (the
  // dialogs made once for the run) goes where it was left, as it is.
  QSet<const QObject*> placed_;
};

}  // namespace didevu
