#include "app/ui/WindowLayoutKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace didevu {
namespace {

// The frame keeps its own place; the notices that show while work runs
// open where they always open.
bool KeepsNoPlace(const QString& name) {
  static const QSet<QString> kExcluded = {"TMainForm", "TShowProcessF", "TDelForm", "TResbuildF"};
  return kExcluded.contains(name);
}

WindowRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

WindowLayoutKeeper::WindowLayoutKeeper(std::string layoutPath, QObject* parent)
    : QObject(parent), layout_(std::move(layoutPath)) {
  qApp->installEventFilter(this);
}

WindowLayoutKeeper::~WindowLayoutKeeper() {
  if (qApp) qApp->removeEventFilter(this);
}

QString WindowLayoutKeeper::WindowClassOf(const QWidget* window) {
  if (!window) return {};
  // An MDI child's place is its frame's; the class is the content's.
  const QWidget* named = window;
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(window)) {
    named = sub->widget();
  } else if (!window->isWindow()) {
    return {};
  }
  if (!named) return {};
  const QString name = named->objectName();
  if (name.size() < 2 || name[0] != 'T' || !name[1].isUpper() || KeepsNoPlace(name)) return {};
  return name;
}

bool WindowLayoutKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  if (!watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  const QString windowClass = WindowClassOf(window);
  if (windowClass.isEmpty()) return false;
  if (type == QEvent::Show) {
    if (!placed_.contains(window)) {
      placed_.insert(window);
      connect(window, &QObject::destroyed, this, [this](QObject* gone) { placed_.remove(gone); });
      Restore(window, windowClass);
    }
  } else {
    Store(window, windowClass);
  }
  return false;
}

void WindowLayoutKeeper::Restore(QWidget* window, const QString& windowClass) {
  const std::optional<WindowRect> stored = layout_.Place(windowClass.toStdString());
  if (!stored) return;
  // A place kept on a larger screen or frame is fitted to this one: an MDI
  // child to the frame's area, a window to the screen.
  WindowRect area{};
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && sub->mdiArea()) {
    const QSize viewport = sub->mdiArea()->viewport()->size();
    area = {0, 0, viewport.width(), viewport.height()};
  } else if (const QScreen* screen = window->screen()) {
    area = RectOf(screen->availableGeometry());
  }
  const WindowRect place = FitToScreen(*stored, area);
  window->setGeometry(place.left, place.top, place.width, place.height);
}

void WindowLayoutKeeper::Store(QWidget* window, const QString& windowClass) {
  // A maximised or minimised window keeps the place it had before.
  if (window->isMaximized() || window->isMinimized() || window->isFullScreen()) return;
  if (!placed_.contains(window)) return;  // hidden before it ever showed
  layout_.Remember(windowClass.toStdString(), RectOf(window->geometry()));
}

}  // namespace didevu
