// Lets a dialog see Enter and Esc before its controls do: installed on the
// dialog and every control in it, it hands those keys to the dialog's
// handler, which says whether it took them.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace didevu {

class KeyPreview : public QObject {
 public:
  enum class Key { Enter, Esc };
  using Handler = std::function<void(Key)>;

  static void Install(QWidget* dialog, Handler handler) {
    auto* preview = new KeyPreview(dialog, std::move(handler));
    dialog->installEventFilter(preview);
    for (QWidget* child : dialog->findChildren<QWidget*>()) child->installEventFilter(preview);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        handler_(Key::Enter);
        return true;
      case Qt::Key_Escape:
        handler_(Key::Esc);
        return true;
      default:
        return false;
    }
  }

 private:
  KeyPreview(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}
  Handler handler_;
};

}  // namespace didevu
