// Keyboard access to menus: an Alt+letter for every menu and item, and F10
// to the menu bar where the platform does not bring that itself.
#pragma once

#include <QString>
#include <QStringList>

class QMainWindow;
class QMenu;
class QMenuBar;

namespace didevu {

// The captions of one menu level with an "&" before a letter of each, no
// letter used twice (ignoring case): the first letter of a word when it is
// free, else the first free letter; a caption with no free letter gets
// none. A caption's own "&" is doubled, so its shown text stays as it was.
QStringList WithMnemonics(const QStringList& captions);

// The text a caption shows: its "&" markers gone, a doubled "&" single.
QString ShownCaption(const QString& caption);

// Gives every menu of the bar, and every item in them, its letter; items
// added later (the window list) keep their own.
void AssignMnemonics(QMenuBar* bar);

// F10 opens the first menu of the window's bar, so the menus are reachable
// without Alt (the Windows convention; Qt brings it only there).
void AddMenuBarKey(QMainWindow* window);

}  // namespace didevu
