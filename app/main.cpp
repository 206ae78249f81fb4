// The program: start-up, the windows that live for the whole run, the
// windows of the modules, the message loop, and finalisation.
#include <QApplication>
#include <QScreen>
#include <QStatusBar>

#include "app/AppContext.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/ToolWindows.h"
#include "app/ui/DelForm.h"
#include "app/ui/MainForm.h"
#include "app/ui/ShowProcessF.h"
#include "platform/QtIcons.h"
#include "platform/QtPrompts.h"
#include "platform/QtTranslation.h"
#include "platform/Registry.h"
#include "support/FsHelpers.h"

// ---- Module windows: the registration functions --------------------------
// A module that brings windows provides <module>/RegisterWindows.h with
//   void Register<Module>Windows(didevu::ToolWindows& tools, didevu::AppContext& context);
// filling its factories in `tools`. Its widget library didevu_<module>_ui is
// linked and DIDEVU_HAVE_<MODULE> is set by app/CMakeLists.txt when it exists.
#if defined(DIDEVU_HAVE_ARCHIVES) && __has_include("archives/RegisterWindows.h")
#include "archives/RegisterWindows.h"
#define DIDEVU_REGISTER_ARCHIVES 1
#endif
#if defined(DIDEVU_HAVE_SOURCES) && __has_include("sources/RegisterWindows.h")
#include "sources/RegisterWindows.h"
#define DIDEVU_REGISTER_SOURCES 1
#endif
#if defined(DIDEVU_HAVE_EDITORS) && __has_include("editors/ui/RegisterWindows.h")
#include "editors/ui/RegisterWindows.h"
#define DIDEVU_REGISTER_EDITORS 1
#endif
#if defined(DIDEVU_HAVE_REVIEW) && __has_include("review/ui/RegisterWindows.h")
#include "review/ui/RegisterWindows.h"
#define DIDEVU_REGISTER_REVIEW 1
#endif
#if defined(DIDEVU_HAVE_TEXTS) && __has_include("texts/RegisterWindows.h")
#include "texts/RegisterWindows.h"
#define DIDEVU_REGISTER_TEXTS 1
#endif
#if defined(DIDEVU_HAVE_SOUNDS) && __has_include("sounds/RegisterWindows.h")
#include "sounds/RegisterWindows.h"
#define DIDEVU_REGISTER_SOUNDS 1
#endif

namespace {

void RegisterModuleWindows(didevu::ToolWindows& tools, didevu::AppContext& context) {
  // ---- Module windows: one line per module -------------------------------
#ifdef DIDEVU_REGISTER_ARCHIVES
  didevu::RegisterArchivesWindows(tools, context);  // TResursForm, TResbuildF
#endif
#ifdef DIDEVU_REGISTER_SOURCES
  didevu::RegisterSourcesWindows(tools, context);  // TIshF
#endif
#ifdef DIDEVU_REGISTER_EDITORS
  didevu::RegisterEditorsWindows(tools, context);  // the 47 section editors and their dialogs
#endif
#ifdef DIDEVU_REGISTER_REVIEW
  didevu::RegisterReviewWindows(tools, context);  // the whole-tree check and changes windows
#endif
#ifdef DIDEVU_REGISTER_TEXTS
  didevu::RegisterTextsWindows(tools, context);  // TTextEdF
#endif
#ifdef DIDEVU_REGISTER_SOUNDS
  didevu::RegisterSoundsWindows(tools, context);  // TASoundEditorF
#endif
  (void)tools;
  (void)context;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  didevu::InstallQtRussian(app);
  didevu::InstallAppIcon(app);
  const QString title = QString::fromUtf8(didevu::kAppTitle.data(),
                                          static_cast<int>(didevu::kAppTitle.size()));
  didevu::NameApplication();

  didevu::QtPrompts prompts;
  prompts.SetDefaultCaption(title);

  didevu::Settings settings;
  settings.programFolder =
      didevu::WithBackslash(QCoreApplication::applicationDirPath().toStdString());
#ifdef _WIN32
  for (char& c : settings.programFolder)
    if (c == '/') c = '\\';
#endif

  std::unique_ptr<didevu::Registry> registry = didevu::OpenSystemRegistry();
  QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                  : QSize(1024, 768);
  didevu::StartUp startUp(settings, prompts, *registry, {screen.width(), screen.height()});
  startUp.Run();

  didevu::TShowProcessF progress;
  didevu::TDelForm delForm;
  delForm.ProgramFolder = settings.programFolder;
  didevu::ToolWindows tools;
  didevu::TMainForm* mainForm = nullptr;
  didevu::AppContext context{
      settings,
      prompts,
      progress,
      [&delForm, &prompts](const std::string& folder) {
        delForm.DeleteFolder(folder);
        if (!delForm.Problem.empty()) prompts.Error(delForm.Problem);
      },
      [&mainForm] {
        if (mainForm) mainForm->CloseAllSectionEditors();
      },
      startUp.Version(),
  };
  context.ShowStatus = [&mainForm](const std::string& text) {
    if (mainForm) mainForm->ShowStatus(QString::fromStdString(text));
  };
  RegisterModuleWindows(tools, context);

  didevu::TMainForm form(settings, prompts, std::move(tools), startUp.Version());
  mainForm = &form;
  prompts.SetParent(&form);
  form.show();

  int result = app.exec();

  // Finalisation: the registry key is closed and the settings are dropped
  // unsaved; the main window stored its place when it closed.
  mainForm = nullptr;
  registry->CloseKey();
  return result;
}
