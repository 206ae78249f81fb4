// The program's looks: its own icon on every window, and icons taken from
// the desktop's icon theme with drawings of our own where the theme has none.
#pragma once

#include <QIcon>

class QGuiApplication;

namespace didevu {

// The program's icon (a scalable drawing built into the program).
QIcon AppIcon();

// Makes AppIcon() the icon of every window of the application: a window
// without an icon of its own shows the application's.
void InstallAppIcon(QGuiApplication& app);

// The icon the desktop's theme has under a freedesktop.org name ("folder",
// "go-up"), else our own drawing of the same name. Null only for a name we
// draw no icon for and the theme lacks.
QIcon ThemedIcon(const char* themeName);

// Our own drawing of a themed icon, whatever the theme holds.
QIcon FallbackIcon(const char* themeName);

}  // namespace didevu
