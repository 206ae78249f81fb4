/*
 * Gives menu captions mnemonics, unique within each menu level, and on platforms other than
 * Windows binds F10 to open the menu bar. WithMnemonics picks the marked characters, ShownCaption
 * strips the marks again, and AssignLevel applies WithMnemonics to a menu bar and every submenu
 * beneath it.
 */
#include "app/ui/MenuKeys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>

namespace didevu {

// Existing '&' are doubled so they show literally. Case is ignored when checking whether a
// character is taken, and a caption with no free character stays unmarked; "Open" then "Options"
// gives "&Open" and "O&ptions".
QStringList WithMnemonics(const QStringList& captions) {
  QSet<QChar> taken;
  QStringList marked;
  marked.reserve(captions.size());
  for (const QString& caption : captions) {
    QString text = caption;
    text.replace('&', "&&");
    auto freeAt = [&](qsizetype i) {
      const QChar c = text[i];
      return c.isLetterOrNumber() && !taken.contains(c.toLower()) && (i == 0 || text[i - 1] != '&');
    };
    qsizetype pick = -1;
    // The first letter of a word, then any letter.
    for (qsizetype i = 0; i < text.size() && pick < 0; ++i)
      if ((i == 0 || !text[i - 1].isLetterOrNumber()) && freeAt(i)) pick = i;
    for (qsizetype i = 0; i < text.size() && pick < 0; ++i)
      if (freeAt(i)) pick = i;
    if (pick >= 0) {
      taken.insert(text[pick].toLower());
      text.insert(pick, '&');
    }
    marked.push_back(text);
  }
  return marked;
}

// "O&ptions" gives "Options" and "A&&B" gives "A&B"; a trailing lone '&' is dropped.
QString ShownCaption(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') shown += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') shown += caption[i];
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

namespace {

// Separators and empty captions get no letter; a submenu's items are marked among themselves, so
// letters may repeat across levels.
void AssignLevel(const QList<QAction*>& actions) {
  QList<QAction*> items;
  QStringList captions;
  for (QAction* a : actions) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    items.push_back(a);
    captions.push_back(a->text());
  }
  const QStringList marked = WithMnemonics(captions);
  for (qsizetype i = 0; i < items.size(); ++i) {
    items[i]->setText(marked[i]);
    if (QMenu* sub = items[i]->menu()) {
      sub->setTitle(marked[i]);
      AssignLevel(sub->actions());
    }
  }
}

}  // namespace

void AssignMnemonics(QMenuBar* bar) {
  if (bar) AssignLevel(bar->actions());
}

void AddMenuBarKey(QMainWindow* window) {
#ifndef Q_OS_WIN
  // F10 focuses the menu bar and opens its first visible, enabled menu.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window, [window] {
    QMenuBar* bar = window->menuBar();
    for (QAction* a : bar->actions()) {
      if (a->isVisible() && a->isEnabled()) {
        bar->setFocus(Qt::ShortcutFocusReason);
        bar->setActiveAction(a);
        return;
      }
    }
  });
  key->setContext(Qt::WindowShortcut);
#else
  (void)window;
#endif
}

}  // namespace didevu
