#include "platform/QtIcons.h"

#include <QFile>
#include <QGuiApplication>

namespace didevu {
namespace {

QString ResourceOf(const char* name) {
  return QStringLiteral(":/didevu/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

}  // namespace

QIcon AppIcon() { return QIcon(ResourceOf("didevu")); }

void InstallAppIcon(QGuiApplication& app) { app.setWindowIcon(AppIcon()); }

QIcon FallbackIcon(const char* themeName) {
  // QIcon of a missing file is not null; ask the resources first.
  QString file = ResourceOf(themeName);
  return QFile::exists(file) ? QIcon(file) : QIcon();
}

QIcon ThemedIcon(const char* themeName) {
  return QIcon::fromTheme(QLatin1String(themeName), FallbackIcon(themeName));
}

}  // namespace didevu
