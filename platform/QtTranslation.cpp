/*
 * Loads Qt's own Russian texts into a translator that the application owns.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace didevu {

bool InstallQtRussian(QCoreApplication& app) {
  // With the application as its parent, the translator lives as long as the application does.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace didevu
