// Qt's own texts (standard buttons, file dialogs, context menus) in Russian,
// like the rest of the program.
#pragma once

class QCoreApplication;

namespace didevu {

// Loads Qt's Russian translation from Qt's translations folder and installs
// it in the application; false when it is not installed on this system (Qt's
// texts stay English then).
bool InstallQtRussian(QCoreApplication& app);

}  // namespace didevu
